// torvex make --format gltf: one file, NAME.glb, the same for the same
// settings, written whole or not at all.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "cli_case.h"
#include "support/session.h"

namespace torvex::testing {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> heptagon = {"--format", "gltf", "--sides",  "7",  "--levels",   "14",
                                           "--layers", "3",    "--frames", "36", "--rotation", "y",
                                           "--name",   "spir"};

std::uint32_t word(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

TEST(MakeGltf, WritesOneBinaryGltfFileTheSameForTheSameSettings) {
    const MadeFiles made = torvexMake(heptagon);
    ASSERT_EQ(made.result.exitStatus, 0) << made.result.err;
    EXPECT_EQ(made.result.err, "");
    ASSERT_EQ(made.files.size(), 1u);
    const std::string& glb = made.files.begin()->second;
    EXPECT_EQ(made.files.begin()->first, "SPIR.glb");
    // The binary glTF header: magic, version 2, the length of the file.
    ASSERT_GE(glb.size(), 20u);
    EXPECT_EQ(glb.substr(0, 4), "glTF");
    EXPECT_EQ(word(glb, 4), 2u);
    EXPECT_EQ(word(glb, 8), glb.size());
    EXPECT_EQ(glb.substr(16, 4), "JSON");

    EXPECT_TRUE(torvexMake(heptagon).files == made.files);
    const MadeFiles faster = torvexMake(with(heptagon, {"--fps", "30"}));
    EXPECT_EQ(faster.result.exitStatus, 0) << faster.result.err;
    EXPECT_NE(faster.files.at("SPIR.glb"), glb);
}

TEST(MakeGltf, SavedSettingsMakeTheSameFileAgain) {
    const WorkFolder here("gltf-settings");
    const fs::path settings = here.path() / "spiral.txt";
    const MadeFiles first = torvexMake(with(heptagon, {"--save-settings", settings.string()}));
    ASSERT_EQ(first.result.exitStatus, 0) << first.result.err;
    EXPECT_NE(readWholeFile(settings).find("format = gltf\n"), std::string::npos);
    const MadeFiles again = torvexMake({"--settings", settings.string()});
    EXPECT_EQ(again.result.exitStatus, 0) << again.result.err;
    EXPECT_TRUE(again.files == first.files);
}

TEST(MakeGltf, ReportsTheFileOnATerminal) {
    const MadeFiles made = torvexMake(heptagon, {.stderrOnTerminal = true});
    EXPECT_EQ(made.result.exitStatus, 0);
    EXPECT_NE(made.result.err.find("torvex make: wrote SPIR.glb, "), std::string::npos)
        << made.result.err;
}

// As every output file: a name that is a folder is not replaced, and a
// write that fails leaves neither a truncated file nor a temporary one.
TEST(MakeGltf, AFileThatCannotBeWrittenLeavesNothingBehind) {
    {
        const WorkFolder folder("gltf-folder");
        fs::create_directory(folder.path() / "SPIR.glb");
        const CommandResult result =
            runCommand(torvexCommand(with({"make"}, heptagon)), {.dir = folder.path()});
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.out, fatalLine("Unable to open output file"));
        EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"SPIR.glb"});
        EXPECT_TRUE(fs::is_directory(folder.path() / "SPIR.glb"));
    }
    const MadeFiles made = torvexMake(heptagon, {.fileSizeLimit = 100000});
    EXPECT_EQ(made.result.exitStatus, 1);
    EXPECT_EQ(made.result.out, fatalLine("Unable to write output file"));
    EXPECT_TRUE(made.files.empty()) << made.files.begin()->first;
}

// A binary glTF file holds at most 4 GiB: a design beyond that is told so
// before its frames are computed, and nothing is written.
TEST(MakeGltf, ADesignTooLargeForOneFileIsRefusedBeforeAnythingIsWritten) {
    const MadeFiles made =
        torvexMake({"--format", "gltf", "--sides", "32767", "--levels", "32767", "--frames", "2"});
    EXPECT_EQ(made.result.exitStatus, 1);
    EXPECT_NE(made.result.err.find("TRVX.glb would be larger than the 4 GiB"), std::string::npos)
        << made.result.err;
    EXPECT_TRUE(made.files.empty());
}

}  // namespace
}  // namespace torvex::testing
