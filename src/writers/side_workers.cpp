#include "writers/side_workers.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace torvex {

namespace {

// About a megabyte of element lines a batch.
constexpr long long linesPerBatch = 8192;
// Writing a batch takes a fraction of a millisecond.
constexpr auto awakeForTurn = std::chrono::milliseconds(2);

// A writer call, as the run made it.
struct SideCall {
    enum class Kind { levelStart, side, levelEnd };
    Kind kind = Kind::side;
    ScenePoint p{};
    ScenePoint q{};
    int level = 0;
    bool closingSide = false;
};

struct Batch {
    std::vector<SideCall> calls;
    std::uint64_t sequence = 0;
};

// What a worker formats into: a text in memory, through a buffer of its
// own, with the writers' own line assembly.
struct Scratch {
    std::string text;
    OutputFile file;

    Scratch() {
        file.buffer = std::make_unique<char[]>(outputBufferSize);
        file.memory = &text;
    }
};

// The scratches of earlier frames, kept for the next ones: fresh memory
// for every frame would cost its page faults every time.
struct ScratchPool {
    std::mutex mutex;
    std::vector<std::unique_ptr<Scratch>> kept;

    std::unique_ptr<Scratch> take() {
        const std::lock_guard lock(mutex);
        if (kept.empty()) {
            return std::make_unique<Scratch>();
        }
        std::unique_ptr<Scratch> scratch = std::move(kept.back());
        kept.pop_back();
        return scratch;
    }

    void giveBack(std::unique_ptr<Scratch> scratch) {
        const std::lock_guard lock(mutex);
        kept.push_back(std::move(scratch));
    }
};

ScratchPool scratchPool;

}  // namespace

struct SideWorkers {
    SideWorkers(int fd, const SceneWriter& writer, int layers, unsigned count);
    ~SideWorkers();

    // False once a write has failed.
    bool add(const SideCall& call);
    // Waits until everything handed over is written; false when a write
    // failed.
    bool finish();
    // The errno of the write that failed.
    int error();

  private:
    bool submit();
    void work();
    void format(const Batch& batch, Scratch& scratch) const;
    bool writeInTurn(const Batch& batch, Scratch& scratch);
    void stop();

    int fd_;
    const SceneWriter& writer_;
    int layers_;
    long long linesPerSide_;
    std::size_t mostQueued_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> queue_;
    std::uint64_t submitted_ = 0;
    // The batches written so far: whose turn it is.  Changed under the
    // mutex; read without it by a worker waiting for its turn.
    std::atomic<std::uint64_t> written_{0};
    std::atomic<bool> stopping_{false};
    bool failed_ = false;
    int error_ = 0;

    Batch filling_;
    long long fillingLines_ = 0;
    std::vector<std::thread> threads_;
};

SideWorkers::SideWorkers(int fd, const SceneWriter& writer, int layers, unsigned count)
    : fd_(fd),
      writer_(writer),
      layers_(layers),
      linesPerSide_(2 * static_cast<long long>(layers) + 2),
      mostQueued_(2 * std::size_t{count}) {
    try {
        for (unsigned i = 0; i < count; ++i) {
            threads_.emplace_back([this] { work(); });
        }
    } catch (...) {
        stop();  // the threads already started must end before this throws
        throw;
    }
}

SideWorkers::~SideWorkers() {
    stop();
}

void SideWorkers::stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
    threads_.clear();
}

bool SideWorkers::add(const SideCall& call) {
    filling_.calls.push_back(call);
    fillingLines_ += call.kind == SideCall::Kind::side ? linesPerSide_ : 1;
    return fillingLines_ < linesPerBatch || submit();
}

// Waits while enough batches are queued: memory stays bounded however
// large the frame.
bool SideWorkers::submit() {
    std::unique_lock lock(mutex_);
    if (!filling_.calls.empty()) {
        changed_.wait(lock, [this] { return queue_.size() < mostQueued_ || failed_; });
        filling_.sequence = submitted_++;
        queue_.push_back(std::move(filling_));
        filling_ = Batch{};
        fillingLines_ = 0;
        changed_.notify_all();
    }
    return !failed_;
}

bool SideWorkers::finish() {
    submit();
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return written_ == submitted_ || failed_; });
    }
    stop();
    return !failed_;
}

int SideWorkers::error() {
    const std::lock_guard lock(mutex_);
    return error_;
}

void SideWorkers::work() {
    std::unique_ptr<Scratch> kept = scratchPool.take();
    Scratch& scratch = *kept;
    for (;;) {
        Batch batch;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                break;
            }
            batch = std::move(queue_.front());
            queue_.pop_front();
        }
        changed_.notify_all();
        format(batch, scratch);
        if (!writeInTurn(batch, scratch)) {
            break;
        }
    }
    scratchPool.giveBack(std::move(kept));
}

void SideWorkers::format(const Batch& batch, Scratch& scratch) const {
    scratch.text.clear();
    scratch.file.used = 0;
    for (const SideCall& call : batch.calls) {
        switch (call.kind) {
            case SideCall::Kind::levelStart:
                writer_.writeLevelStart(scratch.file);
                break;
            case SideCall::Kind::side:
                writer_.writeSideElements(scratch.file, call.p, call.q, call.level, layers_,
                                          call.closingSide);
                break;
            case SideCall::Kind::levelEnd:
                writer_.writeLevelEnd(scratch.file);
                break;
        }
    }
    if (!scratch.text.empty()) {
        flushOutput(scratch.file);
    }
}

// Writes the batch once every batch before it is written; false when the
// workers are stopping.  The turn is awaited awake for a while first: the
// writes of one file come one after the other, and waking a sleeping
// thread for each would add its delay to every batch.
bool SideWorkers::writeInTurn(const Batch& batch, Scratch& scratch) {
    const auto awakeUntil = std::chrono::steady_clock::now() + awakeForTurn;
    while (written_.load(std::memory_order_acquire) != batch.sequence && !stopping_.load() &&
           std::chrono::steady_clock::now() < awakeUntil) {
        std::this_thread::yield();
    }
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopping_ || written_ == batch.sequence; });
        if (stopping_) {
            return false;
        }
    }
    const bool inMemory = !scratch.text.empty();
    const char* data = inMemory ? scratch.text.data() : scratch.file.buffer.get();
    const std::size_t size = inMemory ? scratch.text.size() : scratch.file.used;
    // After a failure nothing more is written; the turns still pass on.
    const bool written = !failed_ && writeFully(fd_, data, size);
    const int error = written ? 0 : errno;
    {
        const std::lock_guard lock(mutex_);
        if (!written && !failed_) {
            error_ = error;
        }
        failed_ = failed_ || !written;
        written_.fetch_add(1, std::memory_order_release);
    }
    changed_.notify_all();
    return true;
}

void SideWorkersStop::operator()(SideWorkers* workers) const {
    std::default_delete<SideWorkers>()(workers);
}

void startSideWorkers(OutputFile& file, const SceneWriter& writer, int layers) {
    if (sideWorkerThreads == 0) {
        return;
    }
    flushOutput(file);
    try {
        file.workers.reset(
            std::make_unique<SideWorkers>(file.fd, writer, layers, sideWorkerThreads).release());
    } catch (const std::system_error&) {
        // No thread could be started (a limit on processes or memory): the
        // program's own thread writes the frame.
        file.workers.reset();
    }
}

namespace {

void handOver(OutputFile& file, const SideCall& call) {
    if (!file.workers->add(call)) {
        failWrite(file, file.workers->error());
    }
}

}  // namespace

void putLevelStart(OutputFile& file, const SceneWriter& writer) {
    if (file.workers) {
        handOver(file, {.kind = SideCall::Kind::levelStart});
    } else {
        writer.writeLevelStart(file);
    }
}

void putSide(OutputFile& file, const SceneWriter& writer, ScenePoint p, ScenePoint q, int level,
             int layers, bool closingSide) {
    if (file.workers) {
        handOver(file, {.p = p, .q = q, .level = level, .closingSide = closingSide});
    } else {
        writer.writeSideElements(file, p, q, level, layers, closingSide);
    }
}

void putLevelEnd(OutputFile& file, const SceneWriter& writer) {
    if (file.workers) {
        handOver(file, {.kind = SideCall::Kind::levelEnd});
    } else {
        writer.writeLevelEnd(file);
    }
}

void finishSideWorkers(OutputFile& file) {
    if (file.workers) {
        const bool written = file.workers->finish();
        const int error = file.workers->error();
        file.workers.reset();
        if (!written) {
            failWrite(file, error);
        }
    }
}

}  // namespace torvex
