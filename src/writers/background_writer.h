// Writing a large file's blocks on a second thread while the next ones are
// formatted, so the formatting and the disk work at the same time.
//
// One writer serves one open file.  The program's thread hands it full
// blocks in order and gets empty ones back; the writer writes them in the
// order they came.  After a failed write it writes nothing more and the
// program's thread sees the failure at its next hand-over or at finish().
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace torvex {

class BackgroundWriter {
  public:
    using Block = std::unique_ptr<char[]>;

    BackgroundWriter(int fd, std::size_t blockSize);
    // Stops after the block being written, throws away the rest, and joins
    // the thread.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Queues the first size bytes of a full block and returns an empty one,
    // waiting while every block is in the queue.
    Block handOver(Block full, std::size_t size);
    // Waits until every queued block is written; false when a write failed.
    bool finish();
    bool failed() const { return failed_.load(std::memory_order_acquire); }

  private:
    struct Pending {
        Block block;
        std::size_t size;
    };

    void run();
    bool writeAll(const char* data, std::size_t count);

    int fd_;
    std::size_t blockSize_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Pending> queue_;
    std::vector<Block> free_;
    std::size_t blocksMade_ = 0;
    bool writing_ = false;
    bool stopping_ = false;
    std::atomic<bool> failed_{false};
    std::thread thread_;  // last: it starts once everything above is set up
};

}  // namespace torvex
