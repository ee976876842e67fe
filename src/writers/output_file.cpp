/*
 * Takes text into a buffer, writes it to a temporary file and renames that to the final name once
 * all of it is written and closed. openOutput comes first, then puts and flushes, then
 * closeOutput; discardOutput or failWrite ends a file early and removes the temporary one. An fd
 * of -1 marks the file as closed, which makes closing or discarding it again do nothing. Text
 * meant for memory goes through the same buffer, but flushOutput appends it to a string instead.
 */
#include "writers/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/fatal.h"
#include "base/report_text.h"
#include "writers/final_name.h"
#include "writers/side_workers.h"

namespace torvex {

OutputFile outputFile;
std::atomic<std::uint64_t> outputBytesWritten{0};
std::function<std::string()> writeFailureProgress;

namespace {

constexpr int tempNameAttempts = 100;

// Why the name cannot take the file: anything but a regular file or
// nothing, and, as the old fopen for writing would refuse it, a file we may
// not write.  Empty when it can.
std::string finalNameRefusal(const std::string& name) {
    if (name.empty()) {
        return std::strerror(ENOENT);
    }
    if (const std::string there = finalNameProblem(name); !there.empty()) {
        return "it is " + there + ", not a regular file";
    }
    // The second access call is the one that fails here, so errno tells why writing is refused. A
    // name that does not exist yet passes.
    if (::access(name.c_str(), F_OK) == 0 && ::access(name.c_str(), W_OK) != 0) {
        return std::strerror(errno);
    }
    return {};
}

// The end through fatal, reporting "torvex: cannot write NAME: REASON;
// PROGRESS" on standard error.
[[noreturn]] void failNamed(const std::string& name, const std::string& reason,
                            std::string_view message) {
    std::string line = "torvex: cannot write " + shownText(name) + ": " + reason;
    if (writeFailureProgress) {
        line += "; " + writeFailureProgress();
    }
    line += "\n";
    fatal(message, line);
}

// Returns the descriptor, or -1 with errno set. O_EXCL refuses a name already there, so no
// existing file is overwritten; the next serial is tried instead. For a.inc in process 42 the
// first name is a.inc.tvx42-0.tmp. The serial runs on between calls, and errors other than EEXIST
// end the search at once.
int createTemp(OutputFile& file) {
    static unsigned serial = 0;
    for (int attempt = 0; attempt < tempNameAttempts; ++attempt) {
        file.tempName = file.finalName + ".tvx" + std::to_string(::getpid()) + "-" +
                        std::to_string(serial++) + ".tmp";
        const int fd = ::open(file.tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Closes and removes nothing: the caller must have dealt with the descriptor and the temporary
// file before, as both are lost here. The buffer stays for the next file.
void forget(OutputFile& file) {
    file.workers.reset();
    file.fd = -1;
    file.used = 0;
    file.finalName.clear();
    file.tempName.clear();
}

void writeAll(OutputFile& file, const char* data, std::size_t count) {
    if (!writeFully(file.fd, data, count)) {
        failWrite(file, errno);
    }
}

}  // namespace

bool writeFully(int fd, const char* data, std::size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(fd, data, count);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;  // a write that takes nothing: the next would fail so
            return false;
        }
        // A write may take less than it was given: of 1000 bytes with 600 taken, the next round
        // starts at byte 600 with 400 left.
        data += written;
        count -= static_cast<std::size_t>(written);
        outputBytesWritten.fetch_add(static_cast<std::uint64_t>(written),
                                     std::memory_order_relaxed);
    }
    return true;
}

void failWrite(OutputFile& file, int error) {
    file.workers.reset();  // no worker may still write into it
    if (file.fd >= 0) {
        ::close(file.fd);
    }
    ::unlink(file.tempName.c_str());
    // Copied before forget clears it, since the message still needs it. The error came in by
    // value, so close and unlink above cannot change it.
    const std::string name = file.finalName;
    forget(file);
    failNamed(name, std::strerror(error), "Unable to write output file");
}

void openOutput(OutputFile& file, std::string_view name) {
    discardOutput(file);
    file.finalName = name;
    if (const std::string refusal = finalNameRefusal(file.finalName); !refusal.empty()) {
        failNamed(file.finalName, refusal, "Unable to open output file");
    }
    // The buffer comes first: should memory run out, no temporary file is
    // left behind.
    if (!file.buffer) {
        file.buffer = std::make_unique<char[]>(outputBufferSize);
    }
    // Registered before the temporary file exists, so there is no moment when one is open without
    // the cleanup set.
    fatalCleanup.discardOutput = discardOpenOutput;
    file.fd = createTemp(file);
    if (file.fd < 0) {
        // Kept at once, since the calls that follow may change errno.
        const int error = errno;
        forget(file);
        failNamed(std::string(name), std::strerror(error), "Unable to open output file");
    }
    file.used = 0;
}

void flushOutput(OutputFile& file) {
    if (file.memory != nullptr) {
        file.memory->append(file.buffer.get(), file.used);
    } else {
        writeAll(file, file.buffer.get(), file.used);
    }
    file.used = 0;
}

// Flushes first, so that the text lands after what was put before it. A text of 2097152 bytes or
// more then bypasses the buffer; a shorter one starts it afresh, so 300 bytes leave used at 300.
void putLarge(OutputFile& file, std::string_view text) {
    flushOutput(file);
    if (text.size() >= outputBufferSize) {
        if (file.memory != nullptr) {
            file.memory->append(text);
        } else {
            writeAll(file, text.data(), text.size());
        }
        return;
    }
    std::memcpy(file.buffer.get(), text.data(), text.size());
    file.used = text.size();
}

void closeOutput(OutputFile& file) {
    if (file.fd < 0) {
        return;
    }
    finishSideWorkers(file);
    flushOutput(file);
    const int fd = file.fd;
    // Cleared before close is tried: should close or the rename fail, failWrite must not close the
    // same number a second time.
    file.fd = -1;
    if (::close(fd) != 0) {
        failWrite(file, errno);
    }
    // Only now does the final name change; a rename within one folder replaces an earlier file in
    // one step.
    if (std::rename(file.tempName.c_str(), file.finalName.c_str()) != 0) {
        failWrite(file, errno);
    }
    forget(file);
}

void discardOutput(OutputFile& file) {
    if (file.fd < 0) {
        return;
    }
    file.workers.reset();  // no worker may still write into it
    ::close(file.fd);
    ::unlink(file.tempName.c_str());
    forget(file);
}

void discardOpenOutput() {
    discardOutput(outputFile);
}

}  // namespace torvex
