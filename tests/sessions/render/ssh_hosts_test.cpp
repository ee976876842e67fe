// torvex render --hosts over real ssh logins: Debian's sshd on 127.0.0.1,
// GNU parallel, rsync and povray as they are.  Each "host" is a server of
// its own whose logins start in a home folder of the test, so the test sees
// that a render writes and removes nothing there, nor in the host's
// temporary folder, whatever it held before.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "render_case.h"
#include "support/ssh_server.h"

namespace torvex::testing {
namespace {

namespace fs = std::filesystem;

constexpr int frames = 4;

class SshHosts : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const std::optional<std::string> missing =
                notInstalled({"povray", "ffmpeg", "parallel", "rsync"})) {
            GTEST_SKIP() << *missing;
        }
        if (!sshInstalled()) {
            GTEST_SKIP() << "openssh-server is not installed (tools/install-deps.sh installs it)";
        }
    }
};

// Everything under folder: the files with their bytes, the folders as
// names ending in "/".
std::map<std::string, std::string> everythingUnder(const fs::path& folder) {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_directory()) {
            found[name + "/"] = "";
        } else {
            found[name] = readWholeFile(entry.path());
        }
    }
    return found;
}

// What a host holds in its home and temporary folder.
struct HostState {
    std::map<std::string, std::string> home;
    std::map<std::string, std::string> temporary;
    bool operator==(const HostState&) const = default;
};

HostState stateOf(const SshServer& host) {
    return {everythingUnder(host.home()), everythingUnder(host.temporary())};
}

// The names in a host's folders, for a message.
std::string namesIn(const HostState& state) {
    std::string names = "home:";
    for (const auto& [name, bytes] : state.home) {
        names += " " + name;
    }
    names += "; temporary folder:";
    for (const auto& [name, bytes] : state.temporary) {
        names += " " + name;
    }
    return names;
}

fs::path writeHosts(const fs::path& dir, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    writeWholeFile(dir / "hosts", text);
    return dir / "hosts";
}

// A bin folder whose rsync takes no file: a host with it first on its
// PATH passes its check and then fails every frame sent to it.
std::string pathWithBrokenRsync(const fs::path& dir) {
    const fs::path bin = dir / "broken-bin";
    fs::create_directories(bin);
    writeWholeFile(bin / "rsync",
                   "#!/bin/sh\necho 'rsync: this host takes no files' >&2\nexit 12\n");
    fs::permissions(bin / "rsync", fs::perms::owner_all, fs::perm_options::add);
    const char* path = std::getenv("PATH");
    return bin.string() + ":" + (path != nullptr ? path : "/usr/bin:/bin");
}

TEST_F(SshHosts, RenderInAFolderOfTheirOwnAndLeaveOutADeadHost) {
    const WorkFolder here("ssh-hosts");
    const SshServer host(here.path() / "host");
    // A host with what its logins need, but no povray.
    const SshServer noPovray(
        here.path() / "no-povray",
        {.path = pathWithOnly(here.path(), {"sh", "mktemp", "cat", "getconf", "rsync"})});
    for (const SshServer* server : {&host, &noPovray}) {
        ASSERT_TRUE(server->started()) << server->problem();
    }
    // The login's home holds files of another design of the same name and
    // of another name, as the files rendering would send, bring back and
    // remove are called.
    const std::vector<std::string> design = {"--name",   "QZ9", "--sides",  "5",
                                             "--levels", "6",   "--frames", std::to_string(frames)};
    ASSERT_EQ(
        makeScenes(host.home(), {"--name", "QZ9", "--sides", "3", "--frames", "2"}).exitStatus, 0);
    writeWholeFile(host.home() / "QZ9000.png", "not a picture");
    writeWholeFile(host.home() / "QZ9000.log", "not a log");
    writeWholeFile(host.home() / "QZ8000.png", "another name's");
    const HostState before = stateOf(host);
    const HostState emptyHost = stateOf(noPovray);

    const fs::path local = here.path() / "local";
    const fs::path shared = here.path() / "shared";
    for (const fs::path& dir : {local, shared}) {
        fs::create_directories(dir);
        ASSERT_EQ(makeScenes(dir, design).exitStatus, 0);
    }
    ASSERT_EQ(renderScenes(local, {"QZ9", "--size", "32x24"}).exitStatus, 0);

    // With no host that can render, nothing is rendered.
    const CommandResult none = renderScenes(
        shared, {"QZ9", "--size", "32x24", "--hosts",
                 writeHosts(here.path(), {host.deadLogin(), noPovray.login()}).string()});
    EXPECT_EQ(none.exitStatus, 1) << none.err;
    EXPECT_NE(none.err.find("no host of " + (here.path() / "hosts").string() + " can render"),
              std::string::npos)
        << none.err;
    EXPECT_EQ(namesWith(shared, ".png"), std::vector<std::string>{});

    const fs::path hosts = writeHosts(
        here.path(), {"4/" + host.login(), "4/" + host.deadLogin(), "4/" + noPovray.login()});
    const CommandResult result =
        renderScenes(shared, {"QZ9", "--size", "32x24", "--hosts", hosts.string()});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    for (const std::string& part :
         {"host \"" + host.deadLogin() + "\" left out: ssh: connect to host 127.0.0.1 port ",
          std::string(": Connection refused\n"),
          "host \"" + noPovray.login() + "\" left out: povray is not on its PATH\n"}) {
        EXPECT_NE(result.err.find(part), std::string::npos) << part << " in\n" << result.err;
    }
    EXPECT_NE(readWholeFile(shared / "QZ9.hosts.log").find("Connection refused"),
              std::string::npos);
    expectTheSamePictures(shared, local, "QZ9", frames);
    EXPECT_TRUE(stateOf(host) == before) << namesIn(stateOf(host));
    EXPECT_TRUE(stateOf(noPovray) == emptyHost) << namesIn(stateOf(noPovray));
    EXPECT_EQ(processesLeftIn(host.temporary()), std::vector<pid_t>{});
}

TEST_F(SshHosts, AnInterruptedRunLeavesNothingOnTheHosts) {
    struct Case {
        int signal;
        int status;
    };
    for (const Case c : {Case{SIGINT, 130}, Case{SIGTERM, 143}}) {
        SCOPED_TRACE(c.signal);
        const WorkFolder here("ssh-interrupt");
        const SshServer host(here.path() / "host");
        ASSERT_TRUE(host.started()) << host.problem();
        const HostState before = stateOf(host);
        ASSERT_EQ(makeScenes(here.path(), {"--frames", "24"}).exitStatus, 0);
        const fs::path hosts = writeHosts(here.path(), {"3/" + host.login()});

        RunningCommand render(
            torvexCommand({"render", "TRVX", "--size", "64x48", "--hosts", hosts.string()}),
            {.dir = here.path()});
        // Interrupted once the first picture is back, with more at work.
        for (int wait = 0; wait < 6000 && namesWith(here.path(), ".png").empty(); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_FALSE(namesWith(here.path(), ".png").empty());
        render.sendSignal(c.signal);
        const CommandResult stopped = render.finish();
        EXPECT_EQ(stopped.exitStatus, c.status) << stopped.err;
        EXPECT_NE(stopped.err.find("interrupted"), std::string::npos) << stopped.err;
        EXPECT_TRUE(stateOf(host) == before) << namesIn(stateOf(host));
        EXPECT_EQ(processesLeftIn(host.temporary()), std::vector<pid_t>{});
        EXPECT_EQ(namesWith(here.path(), "partial"), std::vector<std::string>{});
        for (const std::string& name : namesWith(here.path(), ".png")) {
            EXPECT_TRUE(readPicture(here.path() / name)) << name;
        }
    }
}

TEST_F(SshHosts, AFrameWhoseHostFailsGoesToAnother) {
    const WorkFolder here("ssh-retry");
    const SshServer live(here.path() / "live");
    const SshServer broken(here.path() / "broken", {.path = pathWithBrokenRsync(here.path())});
    ASSERT_TRUE(live.started()) << live.problem();
    ASSERT_TRUE(broken.started()) << broken.problem();
    const fs::path local = here.path() / "local";
    const fs::path shared = here.path() / "shared";
    for (const fs::path& dir : {local, shared}) {
        fs::create_directories(dir);
        ASSERT_EQ(makeScenes(dir, {"--frames", std::to_string(frames)}).exitStatus, 0);
    }
    ASSERT_EQ(renderScenes(local, {"TRVX", "--size", "32x24"}).exitStatus, 0);

    const fs::path hosts = writeHosts(here.path(), {"2/" + broken.login(), "2/" + live.login()});
    const CommandResult result =
        renderScenes(shared, {"TRVX", "--size", "32x24", "--hosts", hosts.string()});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    // Frames went to the broken host, failed there and came from the other.
    EXPECT_NE(readWholeFile(shared / "TRVX.hosts.log").find("rsync: this host takes no files"),
              std::string::npos);
    expectTheSamePictures(shared, local, "TRVX", frames);
    for (const SshServer* host : {&live, &broken}) {
        EXPECT_TRUE(fs::is_empty(host->home()));
        EXPECT_TRUE(fs::is_empty(host->temporary()));
    }
}

TEST_F(SshHosts, AFailureNamesTheFileThatHoldsItsReason) {
    const WorkFolder here("ssh-failure");
    // Two hosts whose povray notes its calls.
    const RecordingPovray povray(here.path());
    const SshServer first(here.path() / "first", {.path = povray.path()});
    const SshServer second(here.path() / "second", {.path = povray.path()});
    const SshServer broken(here.path() / "broken", {.path = pathWithBrokenRsync(here.path())});
    for (const SshServer* host : {&first, &second, &broken}) {
        ASSERT_TRUE(host->started()) << host->problem();
    }

    // A frame POV-Ray cannot parse fails where it is rendered, and only
    // there: its own log tells why.
    const fs::path parse = here.path() / "parse";
    fs::create_directories(parse);
    ASSERT_EQ(makeScenes(parse, {"--frames", std::to_string(frames)}).exitStatus, 0);
    std::ofstream(parse / "TRVX002.pov", std::ios::app) << "no_such_object { }\n";
    const CommandResult unparsed = renderScenes(
        parse, {"TRVX", "--size", "32x24", "--keep-going", "--hosts",
                writeHosts(parse, {"2/" + first.login(), "2/" + second.login()}).string()});
    EXPECT_EQ(unparsed.exitStatus, 1) << unparsed.err;
    for (const std::string part : {"TRVX002.pov failed (povray ended with exit status 1 on \"",
                                   "its log is TRVX002.log:", "Parse Error",
                                   "1 frame failed (TRVX002.pov); 3 of 4 frames rendered"}) {
        EXPECT_NE(unparsed.err.find(part), std::string::npos) << part << " in\n" << unparsed.err;
    }
    EXPECT_EQ(povray.callsFor("TRVX002.pov"), 1);

    // A host that fails every frame: the reason is in the hosts log, which
    // the message names and quotes.
    const fs::path lost = here.path() / "lost";
    fs::create_directories(lost);
    ASSERT_EQ(makeScenes(lost, {"--frames", std::to_string(frames)}).exitStatus, 0);
    const CommandResult failed = renderScenes(
        lost,
        {"TRVX", "--size", "32x24", "--hosts", writeHosts(lost, {"1/" + broken.login()}).string()});
    EXPECT_EQ(failed.exitStatus, 1) << failed.err;
    for (const std::string part : {"TRVX000.pov failed (no host could render it",
                                   "TRVX.hosts.log says:", "    rsync: this host takes no files"}) {
        EXPECT_NE(failed.err.find(part), std::string::npos) << part << " in\n" << failed.err;
    }
    EXPECT_EQ(failed.err.find("TRVX000.log"), std::string::npos) << failed.err;
    EXPECT_NE(readWholeFile(lost / "TRVX.hosts.log").find("rsync: this host takes no files"),
              std::string::npos);
    for (const SshServer* host : {&first, &second, &broken}) {
        EXPECT_TRUE(fs::is_empty(host->home()));
        EXPECT_TRUE(fs::is_empty(host->temporary()));
    }
}

}  // namespace
}  // namespace torvex::testing
