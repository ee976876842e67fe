/*
 * Counts requests to end the program; endRequested polls first, so a request fed during that poll
 * already counts in its answer.
 */
#include "platform/end_requests.h"

#include "platform/front_end.h"
#include "platform/poll.h"

namespace platform {
namespace {

int endRequestCount = 0;

}  // namespace

void feedEndRequest() {
    noteActivity();
    ++endRequestCount;
}

void resetEndRequest() {
    endRequestCount = 0;
}

bool endRequested() {
    pollInput();
    return endRequestCount > 0;
}

int endRequests() {
    return endRequestCount;
}

}  // namespace platform
