/*
 * Turns the events of a non-blocking inotify watch into file names: a caller polls fd(), then
 * empties the queue with closedFiles().
 */
#include "cli/render/picture_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace torvex::cli {

PictureWatch::PictureWatch() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0 && ::inotify_add_watch(fd_, ".", IN_CLOSE_WRITE) < 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

PictureWatch::~PictureWatch() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::vector<std::string> PictureWatch::closedFiles() {
    std::vector<std::string> names;
    if (fd_ < 0) {
        return names;
    }
    alignas(inotify_event) std::array<char, 16384> events{};
    // The descriptor does not block, so read returns -1 once the queue is empty and the loop ends.
    for (ssize_t count; (count = ::read(fd_, events.data(), events.size())) > 0;) {
        for (ssize_t at = 0; at < count;) {
            inotify_event event{};
            std::memcpy(&event, events.data() + at, sizeof event);
            if (event.len > 0) {
                names.emplace_back(events.data() + at + sizeof event);
            }
            // len counts the zeros that pad the name, so the step uses it and not the name's own
            // length.
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
    return names;
}

}  // namespace torvex::cli
