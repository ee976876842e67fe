/*
 * Gathers script steps through chained calls and runs a program against them in a forked child.
 * The child gets copies of the steps and settings, sends its output to a file, installs the
 * scripted device and calls the entry function. Apart from the exit status and one shared counter,
 * everything comes back through the session's folder: run() waits for the child, then reads marker
 * files, captures, output and the work folder into a Result. The Session keeps its steps, so
 * another run() replays them in a new folder.
 */
#include "frontends/headless/session.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "frontends/headless/device.h"
#include "frontends/headless/keys.h"
#include "platform/graphics.h"
#include "platform/png_file.h"

namespace headless {

namespace fs = std::filesystem;

namespace {

using platform::screenHeight;
using platform::screenWidth;

constexpr std::size_t pagePixelCount = std::size_t{screenWidth} * screenHeight;
// A child that never waits and never polls is ended by this alarm.
constexpr unsigned watchdogSeconds = 60;

// A file that can't be opened reads as an empty string, the same as an empty file.
std::string readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// mkdtemp() writes the real name over the X's in place, so the pattern is a string of its own and
// holds the folder's path afterwards. The inner folders must exist before the fork: the child
// changes into one, and its device writes into the other.
fs::path makeSessionFolder() {
    std::string pattern = (fs::temp_directory_path() / "torvex-session-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("headless session folder");
        std::abort();
    }
    const SessionFolders folders = foldersOf(pattern);
    fs::create_directory(folders.work);
    fs::create_directory(folders.captures);
    return folders.root;
}

// The device lives as long as the child; the exit hook reaches it here.
ScriptedDevice* childDevice = nullptr;

// Runs when the program ends through std::exit(). If pump() ended the child instead, this hook is
// skipped and the page has already been taken.
void captureFinalAtExit() {
    if (childDevice != nullptr) {
        childDevice->captureFinal();
    }
}

// The child's own copy of the script and start-up conditions; only stepsTaken points to memory the
// parent sees as well.
struct ChildSetup {
    std::vector<ScriptStep> steps;
    bool mousePresent = true;
    std::string graphicsFailure;
    std::uint64_t pollLimit = defaultPollLimit;
    std::uint64_t fileRoom = std::numeric_limits<std::uint64_t>::max();
    std::size_t* stepsTaken = nullptr;
};

// The child: a fresh platform with the scripted device, the program's own
// working directory and its standard output in a file.
[[noreturn]] void runChild(const SessionFolders& folders, ChildSetup setup,
                           const std::function<int()>& entry) {
    const std::string output = folders.output.string();
    if (std::freopen(output.c_str(), "w", stdout) == nullptr || chdir(folders.work.c_str()) != 0) {
        // No marker file is written here, so the parent reports 126 as the program's exit status.
        _exit(126);
    }
    // Unless the program handles SIGALRM, the signal kills it, and the parent reports that as
    // watchdogFired.
    alarm(watchdogSeconds);
    platform::resetInput();
    platform::feedMousePresent(setup.mousePresent);
    // Static because std::exit() doesn't return here and the exit hook still uses the device. The
    // hook is registered after the device is constructed, so it runs before the device is
    // destroyed.
    static ScriptedDevice device(std::move(setup.steps), setup.graphicsFailure, folders.captures,
                                 setup.pollLimit, setup.fileRoom, setup.stepsTaken);
    childDevice = &device;
    platform::setFrontEnd(&device);
    std::atexit(captureFinalAtExit);
    // Exiting here keeps the child from returning into the parent's code in run(), and it runs the
    // hook and flushes standard output.
    std::exit(entry());
}

// Splits each index line at its first tab, so a name may hold tabs itself: "0.raw", a tab and
// "menu" loads 0.raw under "menu". When a name was used twice, the later capture replaces the
// earlier one; without an index the map is empty.
std::map<std::string, Capture> readCaptures(const fs::path& folder) {
    std::map<std::string, Capture> captures;
    std::ifstream index(folder / "index.txt");
    std::string line;
    while (std::getline(index, line)) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos) {
            continue;
        }
        const std::string raw = readWhole(folder / line.substr(0, tab));
        Capture capture;
        capture.pixels.assign(raw.begin(), raw.end());
        captures[line.substr(tab + 1)] = std::move(capture);
    }
    return captures;
}

// Looks at the top level only: subfolders and what they hold are left out.
std::map<std::string, std::string> readFiles(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            files[entry.path().filename().string()] = readWhole(entry.path());
        }
    }
    return files;
}

}  // namespace

std::uint8_t Capture::at(int x, int y) const {
    // The size test also covers a capture that was never taken, whose pixels are empty.
    if (x < 0 || x >= screenWidth || y < 0 || y >= screenHeight ||
        pixels.size() != pagePixelCount) {
        return 0xFF;  // matches no palette color, so a check against it fails
    }
    // Rows lie one after another: x 5, y 2 is at 2 * 640 + 5 = 1285.
    return pixels[static_cast<std::size_t>(y) * screenWidth + static_cast<std::size_t>(x)];
}

void Capture::savePng(const fs::path& file) const {
    platform::writeIndexedPng(file, pixels, screenWidth, screenHeight);
}

const Capture& Result::capture(const std::string& name) const {
    // Static, so the reference returned for an unknown name stays valid after the call.
    static const Capture none;
    const auto found = captures.find(name);
    return found == captures.end() ? none : found->second;
}

bool Result::hasFile(const std::string& name) const {
    return fileContents.count(name) != 0;
}

// A missing file and an empty one both give an empty string; hasFile() tells them apart.
std::string Result::readFile(const std::string& name) const {
    const auto found = fileContents.find(name);
    return found == fileContents.end() ? std::string{} : found->second;
}

std::vector<std::string> Result::files() const {
    std::vector<std::string> names;
    for (const auto& [name, contents] : fileContents) {
        names.push_back(name);
    }
    return names;
}

Session::Session() : pollLimit_(defaultPollLimit) {}

Session::~Session() {
    if (!keepFiles_ && !dir_.empty()) {
        // With an error code remove_all() reports a failed removal there instead of throwing,
        // which would end the program from a destructor.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
}

Session& Session::withoutMouse() {
    mousePresent_ = false;
    return *this;
}

Session& Session::failGraphics(std::string reason) {
    graphicsFailure_ = std::move(reason);
    return *this;
}

Session& Session::keepFiles() {
    keepFiles_ = true;
    return *this;
}

Session& Session::pollLimit(std::uint64_t polls) {
    pollLimit_ = polls;
    return *this;
}

Session& Session::holdFilesUpTo(std::uint64_t bytes) {
    fileRoom_ = bytes;
    return *this;
}

Session& Session::refuseFiles() {
    ScriptStep step;
    step.kind = ScriptStep::Kind::refuseFiles;
    return add(std::move(step));
}

// Each step goes through here and uses up the pending pacing, captures included. After
// afterFlips(3), a first press() gets 3 and a second one gets -1, so the second waits for the
// program to ask for input.
Session& Session::add(ScriptStep step) {
    step.afterFlips = pendingFlips_;
    step.afterPolls = pendingPolls_;
    pendingFlips_ = -1;
    pendingPolls_ = -1;
    steps_.push_back(std::move(step));
    return *this;
}

Session& Session::press(Key key) {
    return keyWord(keyWordFor(key));
}
Session& Session::press(char character) {
    return keyWord(keyWordFor(character));
}

// All characters share one step: type("abc") delivers three words at once, where three press()
// calls are taken at three separate points. An empty text still adds a step, and it is counted.
Session& Session::type(std::string_view text) {
    ScriptStep step;
    for (const char character : text) {
        step.keyWords.push_back(keyWordFor(character));
    }
    return add(std::move(step));
}

Session& Session::keyWord(std::uint16_t word) {
    ScriptStep step;
    step.keyWords.push_back(word);
    return add(std::move(step));
}

Session& Session::moveMouse(int dx, int dy) {
    ScriptStep step;
    step.kind = ScriptStep::Kind::motion;
    step.dx = dx;
    step.dy = dy;
    return add(std::move(step));
}

Session& Session::pointAt(int x, int y) {
    ScriptStep step;
    step.kind = ScriptStep::Kind::position;
    step.dx = x;
    step.dy = y;
    return add(std::move(step));
}

namespace {

ScriptStep buttonStep(ScriptStep::Kind kind, Button button) {
    ScriptStep step;
    step.kind = kind;
    step.button = button;
    return step;
}

}  // namespace

Session& Session::buttonDown(Button button) {
    return add(buttonStep(ScriptStep::Kind::buttonDown, button));
}
Session& Session::buttonUp(Button button) {
    return add(buttonStep(ScriptStep::Kind::buttonUp, button));
}
Session& Session::click(Button button) {
    return add(buttonStep(ScriptStep::Kind::click, button));
}

Session& Session::requestEnd() {
    ScriptStep step;
    step.kind = ScriptStep::Kind::requestEnd;
    return add(std::move(step));
}

Session& Session::afterPolls(int n) {
    // Negative counts become 0, since -1 stands for no pacing. With 0 the step is due at the next
    // poll, whether the program waits or not.
    pendingPolls_ = n < 0 ? 0 : n;
    return *this;
}

Session& Session::afterFlips(int n) {
    pendingFlips_ = n < 0 ? 0 : n;
    return *this;
}

Session& Session::capture(std::string name, Page page) {
    ScriptStep step;
    step.kind = ScriptStep::Kind::capture;
    step.captureName = std::move(name);
    step.page = page;
    return add(std::move(step));
}

std::size_t Session::stepCount() const {
    return steps_.size();
}

Result Session::run(const std::function<int()>& entry) {
    // A further run deletes the folder of the one before unless files are kept; an earlier Result
    // keeps its contents in memory, but its dir is gone.
    if (!keepFiles_ && !dir_.empty()) {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    dir_ = makeSessionFolder();
    const SessionFolders folders = foldersOf(dir_);
    // Shared with the child, which may end in any way at all.
    void* const shared = mmap(nullptr, sizeof(std::size_t), PROT_READ | PROT_WRITE,
                              MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        std::perror("headless session step count");
        std::abort();
    }
    auto* const stepsTaken = static_cast<std::size_t*>(shared);
    *stepsTaken = 0;
    // The steps are copied, not moved, so the script is still here for another run.
    ChildSetup setup{steps_, mousePresent_, graphicsFailure_, pollLimit_, fileRoom_, stepsTaken};
    // Output still buffered at the fork would exist in both processes and could be written twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        runChild(folders, std::move(setup), entry);
    }
    Result result;
    result.dir = folders.work;
    int status = 0;
    // The test for a failed fork comes first, because waitpid() with -1 would wait for any child
    // of this process. In that case the Result keeps its exit status of -1.
    const bool ended = child >= 0 && waitpid(child, &status, 0) == child;
    // Read once the child is gone, so the count is final, and before the memory is unmapped.
    result.stepsTaken = *stepsTaken;
    munmap(shared, sizeof(std::size_t));
    if (!ended) {
        return result;
    }
    result.scriptRanOut = fs::exists(folders.captures / ranOutMarker);
    result.watchdogFired = fs::exists(folders.captures / watchdogMarker) || WIFSIGNALED(status);
    // The marker files decide, not the number 125: a program that itself returns 125 has it
    // reported, while a child ended by the script keeps -1.
    if (WIFEXITED(status) && !result.scriptRanOut && !result.watchdogFired) {
        result.exitStatus = WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    result.output = readWhole(folders.output);
    result.captures = readCaptures(folders.captures);
    result.fileContents = readFiles(folders.work);
    return result;
}

}  // namespace headless
