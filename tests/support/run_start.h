// What start-up leaves for a run, without a window: no pending input, the
// surface with page 1 active, the screen figures and the menu's layout.
#pragma once

namespace torvex::testing {

void prepareScreenForRun();

}  // namespace torvex::testing
