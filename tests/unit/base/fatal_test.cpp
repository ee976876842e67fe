#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "base/allocation.h"
#include "base/fatal.h"
#include "base/program_end.h"
#include "spiral/vector4.h"
#include "support/child_process.h"
#include "support/session.h"

namespace torvex {
namespace {

using testing::fatalLine;
using testing::runInChild;

TEST(FatalTest, UndoesWhatWasSetUpThenPrintsItsLineAndEndsWithStatusOne) {
    const auto result = runInChild([] {
        fatalCleanup.removeMouseHandler = [] { std::printf("mouse;"); };
        fatalCleanup.leaveGraphics = [] { std::printf("graphics;"); };
        fatalCleanup.discardOutput = [] { std::printf("output;"); };
        std::printf("buffered before;");  // still flushed by the normal exit path
        fatal("Graphics error occurred::no display");
    });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, "buffered before;mouse;graphics;output;" +
                                 fatalLine("Graphics error occurred::no display"));
}

TEST(FatalTest, BeforeAnythingIsSetUpOnlyTheLineIsPrinted) {
    const auto result = runInChild([] {
        fatalCleanup = FatalCleanup{};
        fatal("A mouse is required to run TORVEX. Sorry");
    });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, "\nTORVEX ERR: A mouse is required to run TORVEX. Sorry.\n");
}

TEST(FatalTest, AllocationsGiveTheirSizeAndAZeroFirstRecord) {
    const auto buffer = allocTextBuffer();
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->size(), 80u);
    EXPECT_EQ(sizeof(Vector4), 32u);
    const auto vectors = allocVectors(3);
    ASSERT_NE(vectors, nullptr);
    const double zeros[4] = {0.0, 0.0, 0.0, 0.0};
    EXPECT_EQ(std::memcmp(&vectors[0], zeros, sizeof zeros), 0);
    vectors[2] = Vector4{1, 2, 3, 4};  // all three records are there
    EXPECT_EQ(vectors[2].w, 4.0);
}

// Under runUntilEnd an end unwinds to it: what lies on the way is destroyed
// as usual, the status comes back, and the caller goes on.
TEST(ProgramEndTest, AnEndUnwindsToItsEntryWhichReturnsTheStatus) {
    const auto result = runInChild([] {
        struct Undone {
            ~Undone() { std::printf("undone;"); }
        };
        const int status = runUntilEnd([] {
            const Undone undone;
            fatal("Unable to write output file");
            return 0;
        });
        std::printf("returned %d;", status);
        std::printf("%d;", runUntilEnd([] { return 3; }));
        // The inner end comes back to the inner entry, the outer to the outer.
        const int outer = runUntilEnd([]() -> int {
            std::printf("%d;", runUntilEnd([]() -> int { endProgram(4); }));
            endProgram(5);
        });
        std::printf("%d", outer);
        std::fflush(stdout);
        std::_Exit(0);
    });
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, fatalLine("Unable to write output file") + "undone;returned 1;3;4;5");
}

}  // namespace
}  // namespace torvex
