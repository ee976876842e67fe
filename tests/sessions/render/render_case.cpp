/*
 * Starts the built command and outside programs for the render tests and turns what they leave
 * behind into values a test can compare: pixels, frame counts, names, thread counts, process ids.
 * Two classes change the surroundings of a run: ControlGroup sets a kernel limit and wraps the
 * command line, RecordingPovray puts a script in front on the PATH. Each makes its folder in the
 * constructor and cleans up in the destructor, so the object has to outlive the run that uses it.
 */
#include "render_case.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace torvex::testing {

namespace fs = std::filesystem;

std::optional<std::string> notInstalled(std::initializer_list<std::string_view> programs) {
    for (const std::string_view program : programs) {
        if (runCommand({"sh", "-c", "command -v " + std::string(program)}).exitStatus != 0) {
            return std::string(program) + " is not installed (tools/install-deps.sh installs it)";
        }
    }
    return std::nullopt;
}

void RenderTest::SetUp() {
    if (const std::optional<std::string> missing = notInstalled({"povray", "ffmpeg", "ffprobe"})) {
        GTEST_SKIP() << *missing;
    }
}

CommandResult makeScenes(const fs::path& folder, std::vector<std::string> args) {
    args.insert(args.begin(), "make");
    return runCommand(torvexCommand(args), {.dir = folder});
}

CommandResult renderScenes(const fs::path& folder, std::vector<std::string> args,
                           CommandOptions options) {
    args.insert(args.begin(), "render");
    options.dir = folder;
    return runCommand(torvexCommand(args), options);
}

std::optional<Picture> readPicture(const fs::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, file.c_str()) == 0) {
        return std::nullopt;
    }
    // The format has to be set before PNG_IMAGE_SIZE, which works out the buffer from it: a 32x24
    // picture takes 32 * 24 * 3 = 2304 bytes.
    image.format = PNG_FORMAT_RGB;
    Picture picture{image.width, image.height, std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    return picture;
}

std::vector<std::optional<Picture>> framePictures(const fs::path& folder, std::string_view base,
                                                  int frames) {
    std::vector<std::optional<Picture>> pictures;
    for (const std::string& name : frameNames(base, frames, ".png")) {
        pictures.push_back(readPicture(folder / name));
    }
    return pictures;
}

void expectTheSamePictures(const fs::path& folder, const fs::path& reference,
                           const std::string& base, int frames) {
    const std::vector<std::optional<Picture>> pictures = framePictures(folder, base, frames);
    const std::vector<std::optional<Picture>> expected = framePictures(reference, base, frames);
    for (int frame = 0; frame < frames; ++frame) {
        // Two unreadable pictures would compare equal as empty optionals, so the frame has to be
        // there first. A gap ends this function, but not the test that called it.
        ASSERT_TRUE(pictures[frame]) << base << " frame " << frame;
        EXPECT_TRUE(pictures[frame] == expected[frame]) << base << " frame " << frame;
    }
    EXPECT_EQ(decodedFrameCount(folder / (base + ".gif")), frames);
}

LitBox litBox(const Picture& picture) {
    // The box starts inside out, so the first lit pixel sets all four sides. Lit pixels at (5,3)
    // and then (2,4) give left 2, top 3, right 5 and bottom 4: width 4, height 2.
    LitBox box;
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        for (std::uint32_t x = 0; x < picture.width; ++x) {
            const std::size_t at = (std::size_t{y} * picture.width + x) * 3;
            if (picture.rgb[at] > 16 || picture.rgb[at + 1] > 16 || picture.rgb[at + 2] > 16) {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                       std::max(box.bottom, y)};
            }
        }
    }
    return box;
}

int decodedFrameCount(const fs::path& file) {
    const CommandResult probe =
        runCommand({"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0",
                    "-show_entries", "stream=nb_read_frames", "-of", "csv=p=0", file.string()});
    if (probe.exitStatus != 0 || probe.out.empty()) {
        return -1;
    }
    return std::atoi(probe.out.c_str());
}

std::string videoSize(const fs::path& file) {
    const CommandResult probe =
        runCommand({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                    "stream=width,height", "-of", "csv=s=x:p=0", file.string()});
    return probe.out.substr(0, probe.out.find('\n'));
}

std::optional<int> gifLoopCount(const fs::path& file) {
    // Application extension: 0x21 0xFF, block size 11, "NETSCAPE2.0", then
    // a sub-block of 3: 1 and the loop count, least significant first.
    const std::string bytes = readWholeFile(file);
    const std::string mark = "\x21\xff\x0bNETSCAPE2.0\x03\x01";
    const std::size_t at = bytes.find(mark);
    if (at == std::string::npos || at + mark.size() + 2 > bytes.size()) {
        return std::nullopt;
    }
    // Unsigned, since a plain char may be negative from 0x80 up and would spoil the sum. Bytes
    // 0x2c 0x01 give 44 + 256 = 300.
    const auto low = static_cast<unsigned char>(bytes[at + mark.size()]);
    const auto high = static_cast<unsigned char>(bytes[at + mark.size() + 1]);
    return low | high << 8;
}

std::string pathWithOnly(const fs::path& dir, const std::vector<std::string>& programs) {
    const fs::path bin = dir / "only-bin";
    fs::create_directories(bin);
    for (const std::string& program : programs) {
        const CommandResult found = runCommand({"sh", "-c", "command -v " + program});
        // Throws when the link is already there. The name has to resolve to a file: for a shell
        // builtin, command -v prints the bare name and the link would point to itself.
        fs::create_symlink(found.out.substr(0, found.out.find('\n')), bin / program);
    }
    return bin.string();
}

std::vector<std::string> namesWith(const fs::path& folder, std::string_view part) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (const std::string name = entry.path().filename().string();
            name.find(part) != std::string::npos) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<pid_t> processesWorkingIn(const fs::path& folder) {
    // The cwd links in /proc hold resolved paths, so a symlink left in folder would keep them from
    // matching.
    const std::string inside = fs::canonical(folder).string();
    std::vector<pid_t> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string pid = entry.path().filename().string();
        // The test itself stands in the work folder.
        if (!std::all_of(pid.begin(), pid.end(), ::isdigit) || std::stoi(pid) == ::getpid()) {
            continue;
        }
        // A process that has ended meanwhile, or whose link may not be read, sets error and is
        // passed over. The added slash keeps /tmp/a from matching /tmp/ab.
        const std::string cwd = fs::read_symlink(entry.path() / "cwd", error).string();
        if (!error && (cwd == inside || cwd.starts_with(inside + "/"))) {
            found.push_back(std::stoi(pid));
        }
    }
    return found;
}

std::vector<pid_t> processesLeftIn(const fs::path& folder) {
    std::vector<pid_t> left = processesWorkingIn(folder);
    for (int wait = 0; wait < 50 && !left.empty(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        left = processesWorkingIn(folder);
    }
    return left;
}

RecordingPovray::RecordingPovray(const fs::path& folder, const PovrayTrouble& trouble)
    : bin_(folder / "recording-bin") {
    // The script calls the real program by the path found here; by its bare name it would find
    // itself first on the PATH and start over and over.
    const CommandResult real = runCommand({"sh", "-c", "command -v povray"});
    std::string povray = real.out.substr(0, real.out.find('\n'));
    fs::create_directories(bin_);
    const fs::path script = bin_ / "povray";
    const std::string calls = "'" + (bin_ / "calls").string() + "'";
    const std::string forScene = "case \"$*\" in *'" + trouble.scene + "'*) ";
    // The call is noted before anything else, so that calls that crash or hang are recorded too.
    std::string text = "#!/bin/sh\nprintf '%s\\n' \"$*\" >> " + calls + "\n";
    if (trouble.crashes > 0) {
        // The current call is already in the file when grep counts. With crashes at 2, the first
        // two calls count 1 and 2, not above 2, and kill their shell; the third counts 3 and goes
        // on.
        text += forScene + "[ \"$(grep -c -F -- '" + trouble.scene + "' " + calls + ")\" -gt " +
                std::to_string(trouble.crashes) + " ] || kill -SEGV $$ ;; esac\n";
    }
    if (trouble.hangs) {
        text += forScene + "exec sleep 100000 ;; esac\n";
    }
    if (trouble.editsScene) {
        // No exec here, since the shell has to append to the scene file after POV-Ray ends. The
        // status is saved first because echo would replace it. The scene's name is taken relative
        // to the call's working folder.
        text += forScene + "'" + povray + "' \"$@\"; s=$?; echo '// edited' >> '" + trouble.scene +
                "'; exit $s ;; esac\n";
    }
    writeWholeFile(script, text + "exec '" + povray + "' \"$@\"\n");
    fs::permissions(script, fs::perms::owner_all, fs::perm_options::add);
}

namespace {

// This process's group in the hierarchy that has the controller: the
// cgroup v1 one, else the unified one.
std::optional<fs::path> ownGroup(std::string_view controller, bool& unified) {
    std::ifstream in("/proc/self/cgroup");
    std::optional<fs::path> v2;
    for (std::string line; std::getline(in, line);) {
        const std::size_t first = line.find(':');
        const std::size_t second = line.find(':', first + 1);
        // A line reads id:controllers:path, as in 4:cpu,cpuacct:/user. With commas around the
        // list, cpu matches only as a whole name and not inside cpuset.
        const std::string controllers = "," + line.substr(first + 1, second - first - 1) + ",";
        const std::string path = line.substr(second + 1);
        if (controllers.find("," + std::string(controller) + ",") != std::string::npos) {
            unified = false;
            return fs::path("/sys/fs/cgroup") / controller / path.substr(1);
        }
        // The unified hierarchy lists no controllers. Its path is only kept for now, because a
        // later line may still name the controller and wins.
        if (controllers == ",,") {
            v2 = fs::path("/sys/fs/cgroup") / path.substr(1);
        }
    }
    unified = true;
    return v2;
}

}  // namespace

ControlGroup ControlGroup::memory(std::uint64_t bytes) {
    const std::string limit = std::to_string(bytes);
    return {"memory", "memory.limit_in_bytes", limit, "memory.max", limit};
}

ControlGroup ControlGroup::cpuQuota(int cores) {
    constexpr int period = 100000;
    // Microseconds of CPU time per period: two cores give 200000 for v1 and "200000 100000" for
    // v2. The v1 file takes no period, so this counts on the group's own being 100000.
    return {"cpu", "cpu.cfs_quota_us", std::to_string(cores * period), "cpu.max",
            std::to_string(cores * period) + " " + std::to_string(period)};
}

ControlGroup::ControlGroup(std::string_view controller, std::string_view v1File,
                           const std::string& v1Limit, std::string_view v2File,
                           const std::string& v2Limit) {
    const std::optional<fs::path> own = ownGroup(controller, unified_);
    if (!own || ::geteuid() != 0) {
        return;
    }
    path_ = *own / ("torvex-test-" + std::to_string(::getpid()) + "-" + std::string(controller));
    std::error_code error;
    if (!fs::create_directory(path_, error)) {
        // A folder that exists already also ends up here; with the path cleared, the destructor
        // does not remove what this object did not make.
        path_.clear();
        return;
    }
    const fs::path limitFile = path_ / (unified_ ? v2File : v1File);
    std::ofstream out(limitFile);
    out << (unified_ ? v2Limit : v1Limit) << '\n';
    // The buffered text may reach the kernel only now, so a refused limit shows in good() after
    // the close, not before.
    out.close();
    usable_ = fs::exists(limitFile) && out.good();
}

ControlGroup::~ControlGroup() {
    // Removal works only once no process is left in the group, so the programs started inside have
    // to end first.
    if (!path_.empty()) {
        ::rmdir(path_.c_str());
    }
}

std::vector<std::string> ControlGroup::inside(std::vector<std::string> argv) const {
    const std::string procs = (path_ / "cgroup.procs").string();
    // The shell joins the group under its own pid and then becomes the command, so the limit holds
    // from its start and for its children. The last sh fills $0 and keeps argv whole in "$@".
    // Without a usable group the path written to is not a real one.
    argv.insert(argv.begin(), {"sh", "-c", "echo $$ > '" + procs + "' && exec \"$@\"", "sh"});
    return argv;
}

long ControlGroup::outOfMemoryKills() const {
    std::ifstream in(path_ / (unified_ ? "memory.events" : "memory.oom_control"));
    for (std::string key; in >> key;) {
        long count = 0;
        if (in >> count && key == "oom_kill") {
            return count;
        }
    }
    return 0;
}

int threadsInLog(const fs::path& log) {
    const std::string text = readWholeFile(log);
    int most = 0;
    const std::string mark = " thread(s)";
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
        std::size_t digits = at;
        // Walks back over the digits before the mark: "using 12 thread(s)" gives 12. A mark with
        // no number before it is passed over.
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(text[digits - 1]))) {
            --digits;
        }
        if (digits < at) {
            most = std::max(most, std::stoi(text.substr(digits, at - digits)));
        }
    }
    return most;
}

RecordingPovray::~RecordingPovray() {
    std::error_code ignored;
    fs::remove_all(bin_, ignored);
}

std::string RecordingPovray::path() const {
    const char* path = std::getenv("PATH");
    return bin_.string() + ":" + (path != nullptr ? path : "");
}

std::vector<std::string> RecordingPovray::calls() const {
    std::ifstream in(bin_ / "calls");
    std::vector<std::string> lines;
    // A script that was never called has written no file, which reads as an empty list.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

long RecordingPovray::callsFor(std::string_view scene) const {
    const std::vector<std::string> all = calls();
    return std::count_if(all.begin(), all.end(), [scene](const std::string& call) {
        return call.find(scene) != std::string::npos;
    });
}

}  // namespace torvex::testing
