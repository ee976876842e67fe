// A real ray tracer reads what MAKE writes: Debian's povray, in its
// version 2 scene language, renders the frames without an error.
#include <sys/wait.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/reference_scene.h"
#include "support/run_session.h"
#include "support/work_folder.h"

namespace torvex::testing {
namespace {

namespace fs = std::filesystem;

bool povrayInstalled() {
    return std::system("command -v povray > /dev/null 2>&1") == 0;
}

struct Rendering {
    int exitStatus = -1;
    bool crashed = false;  // ended by a signal
    std::string output;
};

// Runs povray in dir with its own home there, so no user setting counts.
Rendering renderOnce(const fs::path& dir, const std::string& scene, const std::string& size) {
    const std::string command = "cd '" + dir.string() + "' && HOME='" + dir.string() +
                                "' povray +I" + scene + " +O" + scene + ".png " + size +
                                " -D +WT1 +MV2.0 2>&1";
    Rendering rendering;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return rendering;
    }
    char chunk[4096];
    while (const std::size_t count = std::fread(chunk, 1, sizeof chunk, pipe)) {
        rendering.output.append(chunk, count);
    }
    const int status = ::pclose(pipe);
    rendering.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    rendering.crashed = WIFSIGNALED(status) || rendering.exitStatus > 128;
    return rendering;
}

// POV-Ray 3.7 now and then crashes on a frame it renders well the next
// time, as torvex render knows too; a crash is tried once more, so only a
// scene it cannot read fails here.
Rendering render(const fs::path& dir, const std::string& scene, const std::string& size) {
    const Rendering first = renderOnce(dir, scene, size);
    return first.crashed ? renderOnce(dir, scene, size) : first;
}

void expectRendered(const fs::path& dir, const std::string& scene, const Rendering& rendering) {
    SCOPED_TRACE(scene);
    EXPECT_EQ(rendering.exitStatus, 0) << rendering.output;
    EXPECT_EQ(rendering.output.find("Parse Error"), std::string::npos) << rendering.output;
    EXPECT_EQ(rendering.output.find("Fatal error"), std::string::npos) << rendering.output;
    EXPECT_NE(rendering.output.find("POV-Ray finished"), std::string::npos) << rendering.output;
    const fs::path picture = dir / (scene + ".png");
    EXPECT_TRUE(fs::exists(picture) && fs::file_size(picture) > 0);
}

TEST(PovRay, RendersTheDefaultFrameZeroThatTheMenuWrote) {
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
    for (const char* name : {"TRVX.inc", "TRVX000.pov"}) {
        writeWholeFile(folder.path() / name, result.readFile(name));
    }
    expectRendered(folder.path(), "TRVX000.pov", render(folder.path(), "TRVX000.pov", "+W80 +H60"));
}

// Renders every frame file in the folder, as many at once as there are
// cores, each with one render thread.
void renderEveryFrame(const fs::path& dir, const std::vector<std::string>& frames) {
    std::vector<Rendering> renderings(frames.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    const unsigned count = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned w = 0; w < count; ++w) {
        workers.emplace_back([&] {
            for (std::size_t i; (i = next++) < frames.size();) {
                renderings[i] = render(dir, frames[i], "+W32 +H24 -A");
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        expectRendered(dir, frames[i], renderings[i]);
    }
}

// Quarter turns that flatten the spiral and levels that shrink below the
// printed decimals both make sides that print as one point.
TEST(PovRay, EveryFrameRendersEvenWhereSidesPrintAsOnePoint) {
    if (!povrayInstalled()) {
        GTEST_SKIP() << "povray is not installed";
    }
    struct Case {
        const char* name;
        SpiralShape shape;
    };
    const Case cases[] = {
        {"the defaults", {}},
        {"a hexagon turning about Y", {6, 12, 3, 24, rotationY, outputPov, 5.0, 2.0}},
        {"a dodecagon turning about X", {12, 8, 5, 24, rotationX, outputPov, 4.0, 2.0}},
        {"thirty levels of triangles", {3, 30, 1, 20, rotationNone, outputPov, 4.0, 2.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpiralParams params = paramsWith(c.shape);
        const WorkFolder folder("povray");
        std::vector<std::string> frames;
        for (const auto& [name, text] : expectedMakeFiles(params)) {
            writeWholeFile(folder.path() / name, text);
            if (name.ends_with(".pov")) {
                frames.push_back(name);
            }
        }
        ASSERT_EQ(frames.size(), static_cast<std::size_t>(c.shape.frames));
        renderEveryFrame(folder.path(), frames);
    }
}

}  // namespace
}  // namespace torvex::testing
