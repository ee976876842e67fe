// Without a window system the menu is not started: one line says so and
// points to torvex make.  A video driver the user chose is kept.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstring>

#include "cli_case.h"
#include "support/session.h"

namespace torvex::testing {
namespace {

const std::vector<std::string> noWindowSystem = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};

TEST(Display, WithoutOneTheMenuEndsAtOnceAndPointsToMake) {
    const WorkFolder folder("display");
    const CommandResult result =
        runCommand(torvexCommand({"--sides", "6"}),
                   {.dir = folder.path(), .unsetEnvironment = noWindowSystem});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find("no X11 or Wayland display"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("\"torvex make\""), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(folder.fileNames().empty());
}

// In the window of a driver the user chose, Ctrl-C, SIGTERM and SIGHUP
// end the menu as Quit does, with status 0, as the help says.
TEST(Display, AVideoDriverTheUserChoseIsKeptAndEndRequestsEndItAsQuit) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const WorkFolder folder("display");
        RunningCommand menu(torvexCommand({}), {.dir = folder.path(),
                                                .unsetEnvironment = noWindowSystem,
                                                .setEnvironment = {{"SDL_VIDEODRIVER", "dummy"}}});
        // Its window is open once it answers these itself.
        ASSERT_TRUE(menu.waitUntilCatching({SIGINT, SIGTERM, SIGHUP}, std::chrono::seconds(60)));
        menu.sendSignal(signal);
        const CommandResult result = menu.finishWithin(std::chrono::seconds(60));
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.out, closingLine());
    }
}

}  // namespace
}  // namespace torvex::testing
