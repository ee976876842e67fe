// The hosts file as GNU parallel reads its sshlogins: frames at once,
// the ssh command, the user, the host and its port, and the lines that
// name no host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/render/host_list.h"
#include "support/work_folder.h"

namespace torvex::cli {
namespace {

struct Read {
    std::string problem;
    std::vector<HostLogin> hosts;
};

// The hosts file lasts only for this call, since the folder is removed when here goes out of
// scope. An empty problem means the list was read.
Read readLines(const std::string& text) {
    const testing::WorkFolder here("hosts");
    testing::writeWholeFile(here.path() / "hosts", text);
    Read read;
    read.problem = readHostList((here.path() / "hosts").string(), "ssh", read.hosts);
    return read;
}

TEST(HostList, EveryPortAHostMayHaveIsTakenAndNoOther) {
    struct Case {
        const char* line;
        int slots;
        const char* destination;
        const char* port;
    };
    // A line without a count gives 0 slots and one without a port an empty string;
    // 8/ann@render2:2222 splits into 8, ann@render2 and 2222. 65535 and 1024 are the largest port
    // and count taken.
    const Case taken[] = {
        {"render1", 0, "render1", ""},
        {"render1:22", 0, "render1", "22"},
        {"render1:22222", 0, "render1", "22222"},
        {"render1:65535", 0, "render1", "65535"},
        {"8/ann@render2:2222", 8, "ann@render2", "2222"},
        {"1024/render3", 1024, "render3", ""},
    };
    for (const Case& c : taken) {
        SCOPED_TRACE(c.line);
        const Read read = readLines(std::string(c.line) + "\n");
        ASSERT_EQ(read.problem, "");
        // Stops the test here unless there is exactly one host, because hosts[0] is read next.
        ASSERT_EQ(read.hosts.size(), 1u);
        EXPECT_EQ(read.hosts[0].slots, c.slots);
        EXPECT_EQ(read.hosts[0].destination, c.destination);
        EXPECT_EQ(read.hosts[0].port, c.port);
    }
    // Ports 0 and 65536 and count 1025 lie one step outside the ranges; the last two have a letter
    // after the port and a count with no host.
    for (const char* line :
         {"render1:0", "render1:65536", "render1:222222", "1025/render3", "render1:22a", "4/"}) {
        SCOPED_TRACE(line);
        const Read read = readLines(std::string(line) + "\n");
        // An empty problem fails here too, as the word is then not found.
        EXPECT_NE(read.problem.find("sshlogin"), std::string::npos) << read.problem;
    }
}

}  // namespace
}  // namespace torvex::cli
