// The lock a run holds on a NAME in its folder, so that two runs never
// write or read one set of scene files at the same time: a MAKE in the
// menu, torvex make and torvex render all take it.
//
// It is an advisory lock (flock) on the file NAME.lock, which tells who
// holds it.  The kernel lets go of the lock when its process ends, however
// it ends; the file itself is removed when the lock is given back, at exit,
// at fatal and at every signal that would end the process without a word.
// Only SIGKILL leaves the file behind, unlocked, and the next run takes it
// over.
#pragma once

#include <string>
#include <string_view>

namespace torvex {

// How a try to take the lock came out.  It is unavailable where no file
// can be made (a read-only folder, say), and a run then goes on without it
// and meets the same problem with its own files.
struct LockAttempt {
    enum class Outcome { taken, busy, unavailable } outcome = Outcome::taken;
    std::string reason{};  // a sentence: who holds it, or the system's reason
};

class NameLock {
  public:
    NameLock() = default;  // holds nothing
    ~NameLock() { release(); }
    NameLock(const NameLock&) = delete;
    NameLock& operator=(const NameLock&) = delete;

    // Takes the lock of name (as its files have it) in the current folder
    // for the run that holder describes ("torvex render").  A process holds
    // one lock at a time.
    LockAttempt take(std::string_view name, std::string_view holder);

    // Removes the lock file and lets go of the lock; nothing when none is
    // held.
    void release();

    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

// NAME.lock.
inline std::string lockFileName(std::string_view name) {
    return std::string(name) + ".lock";
}

}  // namespace torvex
