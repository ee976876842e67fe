#include "writers/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "base/fatal.h"
#include "writers/side_workers.h"

namespace torvex {

OutputFile outputFile;
std::atomic<std::uint64_t> outputBytesWritten{0};

namespace {

constexpr int tempNameAttempts = 100;

// Refused as the old fopen for writing would refuse it: a folder, or a file
// we may not write.  Otherwise the rename at the end would replace it.
bool finalNameRefused(const std::string& name) {
    if (name.empty()) {
        return true;
    }
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) {
        return false;
    }
    return S_ISDIR(info.st_mode) || ::access(name.c_str(), W_OK) != 0;
}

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

void forget(OutputFile& file) {
    file.workers.reset();
    file.fd = -1;
    file.used = 0;
    file.finalName.clear();
    file.tempName.clear();
}

void writeAll(OutputFile& file, const char* data, std::size_t count) {
    if (!writeFully(file.fd, data, count)) {
        failWrite(file);
    }
}

}  // namespace

bool writeFully(int fd, const char* data, std::size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(fd, data, count);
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

void failWrite(OutputFile& file) {
    file.workers.reset();  // no worker may still write into it
    if (file.fd >= 0) {
        ::close(file.fd);
    }
    ::unlink(file.tempName.c_str());
    forget(file);
    fatal("Unable to write output file");
}

void openOutput(OutputFile& file, std::string_view name) {
    discardOutput(file);
    file.finalName = name;
    if (finalNameRefused(file.finalName)) {
        fatal("Unable to open output file");
    }
    // The buffer comes first: should memory run out, no temporary file is
    // left behind.
    if (!file.buffer) {
        file.buffer = std::make_unique<char[]>(outputBufferSize);
    }
    fatalCleanup.discardOutput = discardOpenOutput;
    file.fd = createTemp(file);
    if (file.fd < 0) {
        forget(file);
        fatal("Unable to open output file");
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
    file.fd = -1;
    if (::close(fd) != 0) {
        failWrite(file);
    }
    if (std::rename(file.tempName.c_str(), file.finalName.c_str()) != 0) {
        failWrite(file);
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
