// POV-Ray renders the default frame 0 that a MAKE from the menu wrote: a
// small picture, no display, the version 2 scene language.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "run_session.h"
#include "support/work_folder.h"

namespace torvex::testing {
namespace {

namespace fs = std::filesystem;

bool povrayInstalled() {
    // The shell's own lookup; its output is thrown away, as only the status matters.
    return std::system("command -v povray > /dev/null 2>&1") == 0;
}

struct Rendering {
    // Stays -1 when the pipe cannot be opened, and is set to -1 when there was no normal exit.
    int exitStatus = -1;
    std::string output;
};

// Runs povray in dir with its own home there, so no user setting counts.
Rendering render(const fs::path& dir, const std::string& scene, const std::string& picture) {
    // A failed cd stops the command before povray starts. popen passes on standard output only, so
    // 2>&1 brings the error messages into the same text.
    const std::string command = "cd '" + dir.string() + "' && HOME='" + dir.string() +
                                "' povray +I" + scene + " +O" + picture +
                                " +W80 +H60 -D +MV2.0 2>&1";
    Rendering rendering;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return rendering;
    }
    char chunk[4096];
    // Reads until a count of 0, the end of the output. Closing the pipe earlier could end povray
    // with SIGPIPE while it still writes.
    while (const std::size_t count = std::fread(chunk, 1, sizeof chunk, pipe)) {
        rendering.output.append(chunk, count);
    }
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not the exit code: an exit with 1 typically comes back as 256,
    // and WEXITSTATUS takes the 1 out.
    rendering.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return rendering;
}

TEST(PovRay, RendersTheDefaultFrameZeroWithoutAParseError) {
    if (!povrayInstalled()) {
        GTEST_SKIP() << "povray is not installed";
    }
    Session session;
    User(session).make().quit();
    const Result result = runProgram(session);
    ASSERT_EQ(result.exitStatus, 0);
    ASSERT_TRUE(result.hasFile("TRVX.inc"));
    ASSERT_TRUE(result.hasFile("TRVX000.pov"));

    const WorkFolder folder("povray");
    const fs::path dir = folder.path();
    for (const char* name : {"TRVX.inc", "TRVX000.pov"}) {
        // The temporary stream closes at the end of the statement, so both files are complete on
        // disk before povray starts.
        std::ofstream(dir / name, std::ios::binary) << result.readFile(name);
    }
    const Rendering rendering = render(dir, "TRVX000.pov", "TRVX000.png");
    EXPECT_EQ(rendering.exitStatus, 0) << rendering.output;
    EXPECT_EQ(rendering.output.find("Parse Error"), std::string::npos) << rendering.output;
    EXPECT_NE(rendering.output.find("POV-Ray finished"), std::string::npos) << rendering.output;
    // The existence check comes first because file_size throws for a missing file.
    EXPECT_TRUE(fs::exists(dir / "TRVX000.png") && fs::file_size(dir / "TRVX000.png") > 0);
}

}  // namespace
}  // namespace torvex::testing
