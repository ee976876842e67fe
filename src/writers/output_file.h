// The one output file of a MAKE run.
//
// A file is written under a temporary name in the same folder, through a
// large buffer in big blocks, and only takes its final name once it was
// written and closed completely; so a failed write never leaves a
// truncated file under that name, nor destroys an earlier one.  The
// element lines of a large frame may be written by its side workers
// (side_workers.h).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "writers/number_format.h"

namespace torvex {

struct SideWorkers;

// Stops a file's side workers; what they have not written is given up.
struct SideWorkersStop {
    void operator()(SideWorkers* workers) const;
};

struct OutputFile {
    int fd = -1;  // -1 while no file is open
    std::string finalName;
    std::string tempName;
    std::unique_ptr<char[]> buffer;
    std::size_t used = 0;
    // Set for a text formatted in memory rather than written: what the
    // buffer holds goes there.
    std::string* memory = nullptr;
    std::unique_ptr<SideWorkers, SideWorkersStop> workers;  // while they write the file
};

constexpr std::size_t outputBufferSize = std::size_t{1} << 21;

// The program's output file; at most one is open at a time.
extern OutputFile outputFile;

// Bytes written into output files since the program started.
extern std::atomic<std::uint64_t> outputBytesWritten;

// What the line of a failed write adds after the file and the reason: how
// far the run had come.  Set by the run that writes the files; without it
// nothing is added.
extern std::function<std::string()> writeFailureProgress;

// Writes all of data into fd; false on a failed write, with errno telling
// why.  Counts the bytes.
bool writeFully(int fd, const char* data, std::size_t count);

// Creates the file's temporary twin.  A name that cannot take the file
// (see final_name.h; a folder, or a file we may not write) or a twin that
// cannot be created ends the program through fatal with "Unable to open
// output file", after a line on standard error that names the file, says
// why and how far the run had come.
void openOutput(OutputFile& file, std::string_view name);
// Writes what is left, closes and renames the file to its final name; any
// failure removes the temporary file and ends through fatal with "Unable to
// write output file", after the same line.
void closeOutput(OutputFile& file);
// Throws away an open file unfinished: nothing appears under its final
// name.  Does nothing when no file is open.
void discardOutput(OutputFile& file);
// Throws away outputFile if it is open; for Quit and fatal.
void discardOpenOutput();

// Writes the buffer out (or into the memory text); used when it runs full.
void flushOutput(OutputFile& file);

// Ends through fatal with "Unable to write output file", removing the
// temporary file; error is the errno of the write that failed.
[[noreturn]] void failWrite(OutputFile& file, int error);

inline char* reserveOutput(OutputFile& file, std::size_t count) {
    if (outputBufferSize - file.used < count) {
        flushOutput(file);
    }
    return file.buffer.get() + file.used;
}

// For a text that does not fit the rest of the buffer.
void putLarge(OutputFile& file, std::string_view text);

inline void put(OutputFile& file, std::string_view text) {
    if (text.size() > outputBufferSize - file.used) {
        putLarge(file, text);
        return;
    }
    std::memcpy(file.buffer.get() + file.used, text.data(), text.size());
    file.used += text.size();
}

// As "%.6lf" prints it.
inline void putFixed(OutputFile& file, double value) {
    char* const start = reserveOutput(file, maxFixedChars);
    file.used += static_cast<std::size_t>(formatFixed6(start, value) - start);
}

// As "%d" prints it.
inline void putInt(OutputFile& file, int value) {
    char* const start = reserveOutput(file, maxIntChars);
    file.used += static_cast<std::size_t>(formatInt(start, value) - start);
}

}  // namespace torvex
