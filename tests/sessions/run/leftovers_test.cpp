// A killed run leaves its temporary file behind (SIGKILL cannot be
// caught); the next MAKE in that folder removes it, and nothing else.
#include <sys/wait.h>
#include <unistd.h>

#include "support/run_session.h"
#include "support/work_folder.h"
#include "writers/stale_temporaries.h"

namespace torvex::testing {
namespace {

// A process id that was just in use and is no longer.
int deadProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(Leftovers, TemporaryNamesNameTheirWriter) {
    struct Case {
        const char* name;
        int writer;
    };
    const Case cases[] = {
        {"TRVX008.pov.tvx4711-9.tmp", 4711},
        {"TRVX.inc.tvx12-0.tmp", 12},
        {"spiral.txt.tvx99.tmp", 99},
        {"torvex-screen-000.png.tvx5-3.tmp", 5},
        {"TRVX008.pov", 0},
        {"notes.tvx.tmp", 0},
        {"a.tvx12-.tmp", 0},
        {"a.tvx12-3.tmp.old", 0},
        {"a.tvxab-3.tmp", 0},
        {"a.tvx12x.tmp", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(writerOfTemporary(c.name), c.writer) << c.name;
    }
}

TEST(Leftovers, MakeRemovesTheTemporaryFilesOfDeadProcessesOnly) {
    const std::string dead = "TRVX008.pov.tvx" + std::to_string(deadProcess()) + "-9.tmp";
    const std::string alive = "OTHR000.pov.tvx" + std::to_string(::getpid()) + "-0.tmp";
    const std::vector<std::string> kept = {alive, "notes.tvx.tmp", "TRVX008.pov.old"};
    Session session;
    User(session).enterField(itemFrames, "2").make().quit();
    const Result result = session.run([&] {
        for (const std::string& name : kept) {
            writeWholeFile(name, "kept\n");
        }
        writeWholeFile(dead, std::string(5000, 'x'));
        return programMain();
    });
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_FALSE(result.hasFile(dead));
    for (const std::string& name : kept) {
        EXPECT_EQ(result.readFile(name), "kept\n") << name;
    }
    EXPECT_TRUE(result.hasFile("TRVX001.pov"));
}

}  // namespace
}  // namespace torvex::testing
