// torvex [SETTINGS] starts the menu with those values in its fields.
#include <gtest/gtest.h>

#include "cli/menu_command.h"
#include "colors/color_table.h"
#include "support/program_session.h"
#include "support/work_folder.h"

namespace torvex::testing {
namespace {

// The twelve fields draw on three sources: sides is 6 because the option beats the file's 4,
// layers is 3 from the file alone, and the inner color, which neither gives, must show its
// default, index 33.
TEST(MenuSettings, TheMenuShowsTheSettingsGiven) {
    // Static storage lets the lambda below use the array without capturing it.
    static constexpr std::string_view args[] = {
        "--sides",         "6",     "--levels",      "20",        "--frames",      "36",
        "--sphere-radius", "2.5",   "--cone-radius", "0",         "--rotation",    "y",
        "--format",        "vivid", "--name",        "spir",      "--outer-color", "gold",
        "--middle-color",  "4",     "--settings",    "layers.txt"};
    Session session;
    session.capture("menu", Page::page0).requestEnd();
    const Result result = session.run([] {
        writeWholeFile("layers.txt", "layers = 3\nsides = 4  # the option wins\n");
        SpiralParams settings;
        // A settings error is printed and ends the run with 99, so the exit status check fails
        // with the message in its output.
        if (const std::string error = cli::menuSettings(args, settings); !error.empty()) {
            std::printf("%s\n", error.c_str());
            return 99;
        }
        return programMain(settings);
    });
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    fillColorTable();
    // Listed in menu order, since the index is also the row; numbers stand as the menu formats
    // them, 2.5 as 2.50.
    const std::string_view values[] = {
        "6",
        "20",
        "3",
        "36",
        "2.50",
        "0.00",
        "Gold",
        ColorTable[4].name,
        ColorTable[33].name,
        "Y-AXIS",
        "VIVID",
        "SPIR",
    };
    const Capture& menu = result.capture("menu");
    for (int item = 0; item < 12; ++item) {
        EXPECT_TRUE(showsText(menu, valueTextX, textLine(item), platform::blue, values[item],
                              platform::lightGray))
            << item;
    }
}

}  // namespace
}  // namespace torvex::testing
