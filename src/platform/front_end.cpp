/*
 * Holds the state that the front end and the polling program share. Each pollInput updates the
 * idle count, lets the front end pump in new input and then delivers mouse events. Activity or
 * drawing sets the idle count back to 0, which ends a wait.
 */
#include "platform/front_end.h"

#include "platform/poll.h"
#include "platform/surface.h"

namespace platform {
namespace {

struct PollState {
    FrontEnd* frontEnd = nullptr;
    std::uint64_t drawCountAtLastPoll = 0;
    int idlePolls = 0;  // polls in a row with no drawing since the poll before
    std::uint64_t polls = 0;
    bool flipsPaced = true;
    bool filesRefused = false;
};

PollState polling;

}  // namespace

void setFrontEnd(FrontEnd* frontEnd) {
    polling.frontEnd = frontEnd;
}
FrontEnd* frontEnd() {
    return polling.frontEnd;
}

void setFlipsPaced(bool paced) {
    polling.flipsPaced = paced;
}
bool flipsPaced() {
    return polling.flipsPaced;
}

bool filesTaken(std::uint64_t bytes) {
    polling.filesRefused = polling.frontEnd != nullptr && !polling.frontEnd->takesFiles(bytes);
    return !polling.filesRefused;
}
void feedFilesRefused() {
    polling.filesRefused = true;
}
bool filesRefused() {
    return polling.filesRefused;
}

void textEntry(bool on) {
    if (polling.frontEnd != nullptr) {
        polling.frontEnd->textEntry(on);
    }
}

void noteActivity() {
    polling.idlePolls = 0;
}

void pollInput() {
    ++polling.polls;
    if (surface.drawCount == polling.drawCountAtLastPoll) {
        // Stops at the limit, so a long wait cannot overflow the count. The poll that notices
        // drawing sets 0; the eighth quiet poll after it is the first to pump with waiting true.
        if (polling.idlePolls < waitingAfterPolls) {
            ++polling.idlePolls;
        }
    } else {
        polling.idlePolls = 0;
        polling.drawCountAtLastPoll = surface.drawCount;
    }
    if (polling.frontEnd != nullptr) {
        polling.frontEnd->pump(programWaiting());
    }
    // Comes after pump, so mouse input fed there is delivered within the same poll.
    deliverMouseEvents();
}

bool programWaiting() {
    return polling.idlePolls >= waitingAfterPolls;
}
std::uint64_t pollCount() {
    return polling.polls;
}

void resetInput() {
    resetKeyboard();
    resetMouseDriver();
    resetEndRequest();
    polling.filesRefused = false;
    polling.idlePolls = 0;
    // Keeps drawing done before the reset from looking new at the next poll.
    polling.drawCountAtLastPoll = surface.drawCount;
}

}  // namespace platform
