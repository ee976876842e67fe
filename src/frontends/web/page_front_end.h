// The program on a web page: the shown page on the canvas, input from the
// page's events, the waits of the program turned into the page's display
// frames and task queue, and each MAKE run's files into a zip.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/front_end.h"
#include "platform/graphics.h"

namespace web {

class PageFrontEnd : public platform::FrontEnd {
  public:
    std::string open() override;
    void close() override;
    void pump(bool waiting) override;
    void pageShown() override;
    bool takesFiles(std::uint64_t bytes) override;
    void textEntry(bool on) override;

    // For the input callbacks: the shown page onto the canvas now, so the
    // canvas is what a screenshot takes.
    void presentNow() { present(); }

  private:
    void keepPageLive();
    double busyNow();
    double readClock();
    void wokeFromWait();
    void presentIfDue();
    bool shownPageChanged() const;
    void present();
    void watchMakeRun();
    void zipFinishedFiles();

    std::array<std::uint8_t, std::size_t{platform::screenWidth} * platform::screenHeight * 4>
        rgba_{};
    double lastYield_ = 0.0;
    double lastClockRead_ = 0.0;
    int pollsSinceClockRead_ = 0;
    int pollsPerClockRead_ = 1;
    std::uint64_t presentedVersion_ = 0;
    std::uint32_t presentedFrame_ = 0;
    int presentedPage_ = -1;
    std::uint32_t pacedFlipFrame_ = 0;  // the display frame of the last paced flip
    bool open_ = false;
    bool makeRunning_ = false;  // from a MAKE run's start to its end
    bool makeUnpaced_ = false;  // the run has turned pacing off
    double lastZipped_ = 0.0;
    std::string zipName_;  // the run's zip, named after its setup file
};

}  // namespace web
