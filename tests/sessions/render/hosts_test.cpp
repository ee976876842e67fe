// torvex render --hosts spreads the frames over other machines through GNU
// parallel.  Here the "machines" are folders of this one: a stand-in for
// ssh logs into them, so the scene files really travel there and the
// pictures and logs really come back.  What cannot work is refused before
// any host is asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "render_case.h"

namespace torvex::testing {
namespace {

namespace fs = std::filesystem;

// The regular files under folder.
std::vector<std::string> filesUnder(const fs::path& folder) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.push_back(fs::relative(entry.path(), folder).string());
        }
    }
    return files;
}

TEST(Hosts, RenderTheSamePicturesAsThisMachine) {
    if (const std::optional<std::string> missing =
            notInstalled({"povray", "ffmpeg", "parallel", "rsync"})) {
        GTEST_SKIP() << *missing;
    }
    const std::vector<std::string> design = {"--name",   "h s", "--sides",    "4", "--levels", "5",
                                             "--frames", "6",   "--rotation", "y"};
    const std::vector<std::string> render = {"H S", "--size", "40x30"};
    const WorkFolder here("hosts");
    const fs::path local = here.path() / "local";
    const fs::path shared = here.path() / "shared";
    const fs::path remote = here.path() / "remote";
    for (const fs::path& dir : {local, shared, remote}) {
        fs::create_directories(dir);
        ASSERT_TRUE(dir == remote || makeScenes(dir, design).exitStatus == 0);
    }
    ASSERT_EQ(renderScenes(local, render).exitStatus, 0);

    // Two jobs at once on each "machine", and one on this one (":"), which
    // renders in the folder itself.  Wherever frame 2 goes, its ray tracer
    // crashes the first time.
    std::ofstream(here.path() / "hosts") << "# hosts\n2/alpha\n2/beta\n\n1/:\n";
    std::vector<std::string> onHosts = render;
    onHosts.insert(onHosts.end(), {"--hosts", (here.path() / "hosts").string()});
    const RecordingPovray povray(here.path(), "H S002.pov", 1);
    const CommandResult result =
        renderScenes(shared, onHosts,
                     {.setEnvironment = {{"PARALLEL_SSH", REMOTE_LOGIN},
                                         {"TORVEX_REMOTE_ROOT", remote.string()},
                                         {"PATH", povray.path()}}});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(povray.callsFor("H S002.pov"), 2);

    expectTheSamePictures(shared, local, "H S", 6);
    for (const std::string& name : frameNames("H S", 6, ".log")) {
        EXPECT_NE(readWholeFile(shared / name).find("POV-Ray finished"), std::string::npos) << name;
    }
    EXPECT_NE(result.err.find("made H S.gif: 40x30, 6 frames"), std::string::npos) << result.err;

    // Both hosts took jobs, and nothing of the run is left on either, in
    // its login folder or its temporary folder.
    std::ifstream logins(remote / "logins");
    std::set<std::string> hosts;
    for (std::string host; std::getline(logins, host);) {
        hosts.insert(host);
    }
    EXPECT_EQ(hosts, (std::set<std::string>{"alpha", "beta"}));
    EXPECT_EQ(filesUnder(remote), std::vector<std::string>{"logins"});
    for (const char* temporary : {"alpha-tmp", "beta-tmp"}) {
        EXPECT_TRUE(fs::is_empty(remote / temporary)) << temporary;
    }
    EXPECT_EQ(processesLeftIn(remote), std::vector<pid_t>{});
}

TEST(Hosts, WhatCannotWorkIsRefusedBeforeAnyHostIsAsked) {
    struct Case {
        const char* name;
        std::string hostsText;  // the hosts file's
        std::string hostsFile;  // the --hosts given; the file above when empty
        std::vector<std::pair<std::string, std::string>> environment;
        int status;
        std::vector<std::string> saying;
    };
    const WorkFolder here("hosts-refused");
    const std::string folderOnly = pathWithOnly(here.path(), {"parallel", "rsync"});
    writeWholeFile(here.path() / "a file", "");
    const Case cases[] = {
        {"an empty hosts file", "", "", {}, 2, {"--hosts hosts names no host", "8/user@host"}},
        {"only comments", "# none yet\n\n  # nor here\n", "", {}, 2, {"names no host"}},
        {"a folder", "", ".", {}, 2, {"--hosts .: a folder, not a file of hosts"}},
        {"not a file", "", "/dev/null", {}, 2, {"--hosts /dev/null: not a regular file"}},
        {"a line that names no host", "4/\n", "", {}, 2, {"hosts line 1: \"4/\"", "sshlogin"}},
        {"no ssh here",
         "2/render1\n",
         "",
         {{"PATH", folderOnly}},
         2,
         {"ssh is not installed", "sudo apt-get install openssh-client"}},
        {"TMPDIR not there",
         ":\n",
         "",
         {{"TMPDIR", (here.path() / "nowhere").string()}},
         1,
         {"cannot make a folder for the run", "nowhere", "No such file or directory"}},
        {"TMPDIR a file",
         ":\n",
         "",
         {{"TMPDIR", (here.path() / "a file").string()}},
         1,
         {"cannot make a folder for the run", "Not a directory"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = here.path() / "case";
        fs::remove_all(folder);
        fs::create_directories(folder);
        ASSERT_EQ(makeScenes(folder, {"--frames", "2"}).exitStatus, 0);
        writeWholeFile(folder / "hosts", c.hostsText);
        const std::vector<std::string> before = namesWith(folder, "");
        const CommandResult result =
            renderScenes(folder, {"TRVX", "--hosts", c.hostsFile.empty() ? "hosts" : c.hostsFile},
                         {.setEnvironment = c.environment});
        EXPECT_EQ(result.exitStatus, c.status) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        for (const std::string& part : c.saying) {
            EXPECT_NE(result.err.find(part), std::string::npos) << part << " in\n" << result.err;
        }
        EXPECT_EQ(namesWith(folder, ""), before);
    }
}

}  // namespace
}  // namespace torvex::testing
