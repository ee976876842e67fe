/*
 * Latches the end request: endRequested polls input first, then reports the flag, which stays set
 * until resetEndRequest.
 */
#include "platform/session.h"

#include "platform/front_end.h"
#include "platform/poll.h"

namespace platform {
namespace {

bool endRequest = false;

}  // namespace

void feedEndRequest() {
    noteActivity();
    endRequest = true;
}

void resetEndRequest() {
    endRequest = false;
}

bool endRequested() {
    pollInput();
    return endRequest;
}

}  // namespace platform
