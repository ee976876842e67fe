// The headless device: the platform with no window, driven by a script.
//
// A test describes what a user does (press a key, type, move the mouse,
// click, close the window) and where it wants to look at the screen.  run()
// starts the program in a child process in a fresh working directory and
// hands it the steps one by one, each when the program next asks the
// platform for input, so nothing depends on timing and nothing sleeps.
// When the program ends, the result holds its exit status, everything it
// printed, the captured pages and the files it wrote.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

// Keys by their PC meaning; each becomes the BIOS key word the keyboard
// buffer would hold.
enum class Key {
    esc,
    enter,
    space,
    backspace,
    up,
    down,
    left,
    right,
    pgUp,
    pgDn,
    home,
    end,
    ins,
    del,
    f1,
};

enum class Button { left, right };

struct ScriptStep;

// Which page a capture takes.
enum class Page { shown, drawing, page0, page1 };

// One page as palette indexes.
struct Capture {
    std::vector<std::uint8_t> pixels;  // 640 x 350, row by row
    std::uint8_t at(int x, int y) const;
    bool empty() const { return pixels.empty(); }
    void savePng(const std::filesystem::path& file) const;
};

struct Result {
    int exitStatus = -1;         // the program's exit status; -1 when it did not exit by itself
    bool scriptRanOut = false;   // the program was still waiting for input after the last step
    bool watchdogFired = false;  // the program never waited (or was killed) and was ended
    int signal = 0;              // the signal that ended the program, if one did
    std::size_t stepsTaken = 0;  // of the script's steps, however the program ended
    std::string output;          // everything written to standard output
    std::filesystem::path dir;   // the working directory the program ran in
    std::map<std::string, Capture> captures;  // by name; "final" is the shown page at the end
    // The files the program left in dir, read when it ended, so they can be
    // checked after the session (and its folders) are gone.
    std::map<std::string, std::string> fileContents;

    const Capture& capture(const std::string& name) const;  // an empty one if not taken
    bool hasFile(const std::string& name) const;
    std::string readFile(const std::string& name) const;
    std::vector<std::string> files() const;  // sorted names of the files in dir
};

class Session {
  public:
    Session();
    ~Session();  // removes the working directory unless keepFiles()
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Start-up conditions.
    Session& withoutMouse();
    Session& failGraphics(std::string reason);
    Session& keepFiles();
    // Ends a program that polls this often without the script moving on
    // (it never waits for input); the default allows for long animations.
    Session& pollLimit(std::uint64_t polls);
    // A device that keeps a run's files itself, as the web page does, and
    // takes runs of at most this many bytes of files.
    Session& holdFilesUpTo(std::uint64_t bytes);

    // Input steps, in order.
    Session& press(Key key);
    Session& press(char character);        // a character key with its usual scan code
    Session& type(std::string_view text);  // press() for every character
    Session& keyWord(std::uint16_t word);  // any raw BIOS key word
    Session& moveMouse(int dx, int dy);    // relative motion in picture pixels
    Session& pointAt(int x, int y);        // a pointer that reports where it points
    Session& buttonDown(Button button);
    Session& buttonUp(Button button);
    Session& click(Button button);  // press and release in one step
    Session& requestEnd();          // the window closed, SIGINT or SIGTERM
    Session& refuseFiles();         // the device can take no more of the run's files

    // Pacing: hold the next step until the program has shown n more pages
    // (setvisualpage calls), for example to press a key while frame 3 is drawn.
    Session& afterFlips(int n);
    // Or until the program has polled for input n more times: to deliver a
    // key at one exact check of a run.
    Session& afterPolls(int n);

    // Look at the screen at this point of the session.
    Session& capture(std::string name, Page page = Page::shown);

    // Runs entry (the program's main) in a child process to its end; the
    // child's status is what entry returns.
    Result run(const std::function<int()>& entry);

    std::size_t stepCount() const;

  private:
    Session& add(ScriptStep step);

    std::vector<ScriptStep> steps_;
    bool mousePresent_ = true;
    std::string graphicsFailure_;
    bool keepFiles_ = false;
    std::filesystem::path dir_;  // the session's folder: work directory, captures, output
    int pendingFlips_ = -1;      // set by afterFlips for the next step
    int pendingPolls_ = -1;      // set by afterPolls for the next step
    std::uint64_t pollLimit_;
    std::uint64_t fileRoom_ = std::numeric_limits<std::uint64_t>::max();
};

}  // namespace headless
