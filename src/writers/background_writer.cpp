/*
 * Passes filled blocks through a queue to a second thread that writes them to the file descriptor,
 * and returns the emptied blocks through a free list. One mutex guards the queue, the list and the
 * writing and stopping flags; one condition variable wakes both sides. The failure flag is atomic,
 * so it can be read without the lock. Call finish() before destruction if the data matters,
 * because the destructor drops blocks still queued.
 */
#include "writers/background_writer.h"

#include <unistd.h>

#include <cerrno>

#include "writers/output_file.h"

namespace torvex {

namespace {

// Blocks in flight at most: enough to keep the disk busy while the next one
// is formatted, few enough to bound the memory.
constexpr std::size_t blocksInFlight = 4;

}  // namespace

BackgroundWriter::BackgroundWriter(int fd, std::size_t blockSize)
    : fd_(fd), blockSize_(blockSize), thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    thread_.join();
}

BackgroundWriter::Block BackgroundWriter::handOver(Block full, std::size_t size) {
    std::unique_lock lock(mutex_);
    queue_.push_back({std::move(full), size});
    changed_.notify_all();
    // Counts only blocks made here: with the one the caller brought along, five circulate until a
    // failure, one being filled and four queued, being written or free.
    if (free_.empty() && blocksMade_ < blocksInFlight) {
        ++blocksMade_;
        lock.unlock();
        return std::make_unique<char[]>(blockSize_);
    }
    changed_.wait(lock, [this] { return !free_.empty() || failed(); });
    if (free_.empty()) {
        // Nothing is written after a failure; the caller is told at once.
        return std::make_unique<char[]>(blockSize_);
    }
    Block empty = std::move(free_.back());
    free_.pop_back();
    return empty;
}

bool BackgroundWriter::finish() {
    std::unique_lock lock(mutex_);
    // A block leaves the queue before it is written, so an empty queue alone does not mean the
    // work is done.
    changed_.wait(lock, [this] { return (queue_.empty() && !writing_) || failed(); });
    return !failed();
}

void BackgroundWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        Pending next = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
        // Unlocked during the write, so that handOver can queue further blocks meanwhile.
        lock.unlock();
        const bool written = !failed() && writeAll(next.block.get(), next.size);
        lock.lock();
        writing_ = false;
        if (!written) {
            failed_.store(true, std::memory_order_release);
        }
        free_.push_back(std::move(next.block));
        changed_.notify_all();
    }
}

bool BackgroundWriter::writeAll(const char* data, std::size_t count) {
    while (count > 0) {
        // A write may take only part of the data: with 100 bytes left and 60 written, the next
        // pass writes the last 40.
        const ssize_t written = ::write(fd_, data, count);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        count -= static_cast<std::size_t>(written);
        outputBytesWritten.fetch_add(static_cast<std::uint64_t>(written),
                                     std::memory_order_relaxed);
    }
    return true;
}

}  // namespace torvex
