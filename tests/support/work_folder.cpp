/*
 * Gives a test a fresh temporary folder as its current directory, and reads and writes whole
 * files. The current directory belongs to the whole process, so nested folders must be destroyed
 * in reverse order, each returning to the one before it. File contents travel as bytes keyed by
 * file name.
 */
#include "support/work_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

namespace torvex::testing {

namespace fs = std::filesystem;

WorkFolder::WorkFolder(std::string_view purpose) : previous_(fs::current_path()) {
    std::string pattern =
        (fs::temp_directory_path() / ("torvex-" + std::string(purpose) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
    }
    dir_ = pattern;
    fs::current_path(dir_);
}

WorkFolder::~WorkFolder() {
    // A destructor must not throw: a folder that cannot be left or removed
    // stays behind.
    std::error_code ignored;
    // Leaves the folder first, so that the process does not stand in a deleted directory.
    fs::current_path(previous_, ignored);
    fs::remove_all(dir_, ignored);
}

std::vector<std::string> WorkFolder::fileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order, so sorting makes lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

FileContents WorkFolder::fileContents() const {
    return contentsOf(dir_);
}

FileContents WorkFolder::contentsOf(const fs::path& folder) {
    FileContents files;
    // Goes one level deep, without entering subfolders.
    for (const auto& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] = readWholeFile(entry.path());
    }
    return files;
}

std::int64_t totalBytes(const FileContents& files) {
    std::int64_t total = 0;
    for (const auto& [name, bytes] : files) {
        total += static_cast<std::int64_t>(bytes.size());
    }
    return total;
}

// Names are relative, so files land in the current directory. Bytes go out in blocks of 1 MiB:
// 2500000 bytes take two of 1048576 and one of 402848. A failed or short write turns the result
// false, but the remaining blocks and files are still tried.
bool writeRaw(const FileContents& files) {
    constexpr std::size_t blockSize = std::size_t{1} << 20;
    bool written = true;
    for (const auto& [name, bytes] : files) {
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        for (std::size_t at = 0; at < bytes.size(); at += blockSize) {
            const std::size_t count = std::min(blockSize, bytes.size() - at);
            if (::write(fd, bytes.data() + at, count) != static_cast<ssize_t>(count)) {
                written = false;
            }
        }
        ::close(fd);
    }
    return written;
}

std::string readWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A missing file gives an empty string, just as an empty one does.
    text << in.rdbuf();
    return text.str();
}

void writeWholeFile(const fs::path& path, const std::string& text) {
    // The temporary stream closes as the statement ends, so a program started next can read the
    // text.
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace torvex::testing
