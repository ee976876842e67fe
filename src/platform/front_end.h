// How a front end (a window, or the scripted test device) plugs into the
// platform.  The platform calls the front end; the front end hands input
// back through the feed functions below.  Nothing here knows a window
// system.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class FrontEnd {
  public:
    virtual ~FrontEnd() = default;

    // Why the display cannot be shown here at all, found without trying
    // (no window system to show a window on); empty when it may be tried.
    virtual std::string displayMissing() const { return {}; }
    // initgraph: show the display.  Returns an empty text on success, else
    // the reason it could not be opened.
    virtual std::string open() = 0;
    // closegraph: take the display away.
    virtual void close() = 0;
    // Every input poll of the program (kbhit, readKeyWord, mouseReadMotion,
    // mousePollButtons, endRequested) calls this first.  waiting is true
    // once the program has polled several times in a row without drawing:
    // it is in a wait loop, and the front end may sleep until input comes
    // or the next display refresh is due.
    virtual void pump(bool waiting) = 0;
    // setvisualpage: a new page is to be shown.  While flips are paced
    // (flipsPaced()) it waits for the next display refresh and presents it,
    // so an animation runs at the display's rate.  Otherwise it never waits:
    // the display shows the most recent shown page at its next refresh.
    virtual void pageShown() = 0;
    // A run is about to write files of at most this many bytes in all.  A
    // front end that keeps a run's files itself (the web page holds them in
    // the browser's memory) refuses a run it cannot hold.
    virtual bool takesFiles(std::uint64_t bytes) {
        (void)bytes;
        return true;
    }
    // The program reads typed text from now on (a field is being edited),
    // or no longer: a front end may bring up an on-screen keyboard.
    virtual void textEntry(bool on) { (void)on; }
};

// Whether page flips wait for the display.  An animation that is there to
// be watched keeps them paced (the default); a run that writes files turns
// pacing off, so the files come at the speed of the disk.
void setFlipsPaced(bool paced);
bool flipsPaced();

// The front end in use; null (the default) is a display that opens and
// shows nothing, which is all the surface's own tests need.  The platform
// does not own it.
void setFrontEnd(FrontEnd* frontEnd);
FrontEnd* frontEnd();

// Input from the front end.  Each counts as activity, so the program is no
// longer taken to be waiting.
void feedMouseMotion(int dx, int dy);  // picture pixels
// The pointer is at (x, y) of the picture (a pointer over the page, a
// touch): the driver moves there, and its motion counters count the way
// from where it was.
void feedMousePosition(int x, int y);
void feedMouseButton(std::uint16_t buttonBit, bool down);
void feedKeyWord(std::uint16_t word);  // scan code << 8 | character
void feedEndRequest();
void feedMousePresent(bool present);  // whether mouseReset finds a mouse

// A run that writes files asks first whether the front end takes them
// (FrontEnd::takesFiles), before it writes any; the answer also forgets an
// earlier run's refusal.  A front end that cannot take the rest of a run's
// files after all (its memory ran out) refuses them while the run writes;
// the run then gives up the frame it writes and ends.
bool filesTaken(std::uint64_t bytes);
void feedFilesRefused();
bool filesRefused();

// The program reads typed text from now on, or no longer
// (FrontEnd::textEntry).
void textEntry(bool on);

// The idle rule: after this many polls in a row with no drawing in
// between, the program is waiting.  A wait loop makes one to five polls a
// pass, and a command that reacts to input starts drawing within a few
// polls; the generator draws between any two of its checkpoints.  The
// margin keeps a reaction that reads a little more input first from being
// taken for a wait.
constexpr int waitingAfterPolls = 8;

// Whether the program is waiting by the idle rule, as last polled.
bool programWaiting();
// Input polls so far; lets a front end cap a program that never waits.
std::uint64_t pollCount();

// Forgets all input state: keys, mouse driver and handler, end request and
// the idle count, as at power-on.  For a device that starts the program
// afresh in a process that may have used the platform before.
void resetInput();

}  // namespace platform
