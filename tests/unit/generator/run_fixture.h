// The state a run finds after start-up, without a window: the surface, the
// screen figures, the layout and fresh parameters in TEST mode.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "colors/color_table.h"
#include "menu/menu_state.h"
#include "mouse/mouse.h"
#include "platform/front_end.h"
#include "platform/graphics.h"
#include "platform/surface.h"
#include "spiral/params.h"
#include "support/run_start.h"
#include "ui/screen.h"

namespace torvex::testing {

class RunFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        prepareScreenForRun();
        mouseState = MouseState{};
        fillColorTable();
        params.fileName = "TRVX";
        params.runMode = runTest;
    }
    void TearDown() override {
        platform::resetInput();
        mouseState = MouseState{};
    }

    SpiralParams params;

    static std::uint64_t flips() { return platform::surface.flipCount; }
};

}  // namespace torvex::testing
