// Random input from seeded users (random_user.h) played to the whole
// program: each session must end when it is told to, through the program's
// normal end, and leave in its folder only whole scene files.
//
// CI plays the fixed seeds below.  A longer run by hand:
//   TORVEX_RANDOM_SESSIONS=500 build-asan/tests/sessions/hostile/hostile_tests
// plays seeds 1 to 500, or from TORVEX_RANDOM_SEED on; a failing session
// is named by its seed, and TORVEX_RANDOM_SESSIONS=1 TORVEX_RANDOM_SEED=n
// plays it again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "random_user.h"
#include "support/session.h"
#include "support/whole_files.h"

namespace torvex::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t fixedSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8};

std::uint64_t fromEnvironment(const char* name, std::uint64_t otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : otherwise;
}

std::vector<std::uint64_t> seedsToPlay() {
    const std::uint64_t sessions = fromEnvironment("TORVEX_RANDOM_SESSIONS", 0);
    if (sessions == 0) {
        return {std::begin(fixedSeeds), std::end(fixedSeeds)};
    }
    const std::uint64_t first = fromEnvironment("TORVEX_RANDOM_SEED", 1);
    std::vector<std::uint64_t> seeds;
    for (std::uint64_t i = 0; i < sessions; ++i) {
        seeds.push_back(first + i);
    }
    return seeds;
}

// What the session's folder holds besides the program's working folder.
std::vector<std::string> strayEntries(const fs::path& sessionFolder) {
    std::vector<std::string> stray;
    for (const auto& entry : fs::directory_iterator(sessionFolder)) {
        const std::string name = entry.path().filename().string();
        if (name != "work" && name != "captures" && name != "stdout.txt") {
            stray.push_back(name);
        }
    }
    return stray;
}

class RandomInput : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(RandomInput, EndsWhenToldAndLeavesOnlyWholeSceneFiles) {
    const std::uint64_t seed = GetParam();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (TORVEX_RANDOM_SESSIONS=1 TORVEX_RANDOM_SEED=" +
                 std::to_string(seed) + " plays it again)");
    Session session;
    const std::vector<Episode> episodes = addRandomSession(session, {.seed = seed});
    const Result result = runProgram(session);
    SCOPED_TRACE("it ended at step " + std::to_string(result.stepsTaken) + " of " +
                 std::to_string(session.stepCount()) + ", in " +
                 episodeOf(episodes, result.stepsTaken));

    EXPECT_FALSE(result.watchdogFired)
        << "the program did not end (signal " << result.signal << ")";
    EXPECT_FALSE(result.scriptRanOut) << "the program was still waiting after the last step";
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, closingLine());
    EXPECT_TRUE(allWholeSceneFiles(result.fileContents));
    EXPECT_EQ(strayEntries(result.dir.parent_path()), std::vector<std::string>{})
        << "written outside the working folder";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInput, ::testing::ValuesIn(seedsToPlay()),
                         [](const ::testing::TestParamInfo<std::uint64_t>& seed) {
                             return "seed" + std::to_string(seed.param);
                         });

}  // namespace
}  // namespace torvex::testing
