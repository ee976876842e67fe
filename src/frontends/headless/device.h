// The scripted front end that runs inside the child process of a session.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "frontends/headless/session.h"
#include "platform/front_end.h"

namespace headless {

struct ScriptStep {
    enum class Kind {
        keys,
        motion,
        position,
        buttonDown,
        buttonUp,
        click,
        requestEnd,
        refuseFiles,
        capture
    };
    Kind kind = Kind::keys;
    std::vector<std::uint16_t> keyWords;  // keys: all delivered at once
    int dx = 0;                           // motion: the way; position: where
    int dy = 0;
    Button button = Button::left;
    std::string captureName;
    Page page = Page::shown;
    int afterFlips = -1;  // >= 0: due after that many more page flips, waiting or not
    int afterPolls = -1;  // >= 0: due at that many more input polls, waiting or not
};

// Exit status of a child whose script ran out, and the marker files that
// tell the parent why the child ended.
constexpr int ranOutStatus = 125;
constexpr const char* ranOutMarker = "script-ran-out";
constexpr const char* watchdogMarker = "watchdog";
// A program that polls this often without the script moving on never
// waits; it is ended.
constexpr std::uint64_t defaultPollLimit = 20'000'000;

// Where a child keeps what the parent collects.
struct SessionFolders {
    std::filesystem::path root;      // the session's own folder
    std::filesystem::path work;      // the program's working directory, inside root
    std::filesystem::path captures;  // raw pages and their index, inside root
    std::filesystem::path output;    // standard output of the program
};

SessionFolders foldersOf(const std::filesystem::path& root);

class ScriptedDevice : public platform::FrontEnd {
  public:
    // stepsTaken, shared with the parent, counts the steps as they are taken.
    // fileRoom: the most bytes of a run's files the device takes.
    ScriptedDevice(std::vector<ScriptStep> steps, std::string graphicsFailure,
                   std::filesystem::path captureFolder, std::uint64_t pollLimit,
                   std::uint64_t fileRoom, std::size_t* stepsTaken);

    std::string open() override;
    void close() override {}
    void pump(bool waiting) override;
    void pageShown() override {}
    bool takesFiles(std::uint64_t bytes) override { return bytes <= fileRoom_; }

    // Writes the shown page as "final" unless the script ending did.
    void captureFinal();

  private:
    void advance();
    void execute(const ScriptStep& step);
    void capture(const std::string& name, Page page);
    [[noreturn]] void endChild(const char* marker, int status);

    std::vector<ScriptStep> steps_;
    std::size_t next_ = 0;
    std::uint64_t flipsAtStepStart_ = 0;
    std::uint64_t pollsAtStepStart_ = 0;
    std::string graphicsFailure_;
    std::filesystem::path captureFolder_;
    std::uint64_t pollLimit_;
    std::uint64_t fileRoom_;
    std::size_t* stepsTaken_;
    int captureCount_ = 0;
    bool finalTaken_ = false;
};

}  // namespace headless
