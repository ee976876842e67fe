// Which command each menu item runs.
#pragma once

#include "menu/menu_items.h"

namespace torvex {

// Runs the item's command with the ball hidden; the menu loop calls
// endCommand afterwards.
void runItemCommand(MenuItem item);

// F1 in the menu.
void runHelpCommand();

}  // namespace torvex
