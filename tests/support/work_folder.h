// A fresh, empty working folder: current while it lives, removed with
// everything in it afterwards, so the files a test or a benchmark writes
// land there and disappear with it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace torvex::testing {

// File name to contents, as a folder holds them.
using FileContents = std::map<std::string, std::string>;

class WorkFolder {
  public:
    // Makes torvex-<purpose>-XXXXXX in the temporary folder and enters it;
    // throws std::system_error when it cannot be made.
    explicit WorkFolder(std::string_view purpose);
    ~WorkFolder();  // returns to the folder that was current before
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::filesystem::path& path() const { return dir_; }
    // The names of the files in the folder, sorted.
    std::vector<std::string> fileNames() const;
    FileContents fileContents() const;
    static FileContents contentsOf(const std::filesystem::path& folder);

  private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

// The bytes of all the files together.
std::int64_t totalBytes(const FileContents& files);

// Writes the files into the current folder with plain write() calls of at
// most 1 MiB, the least any program has to do to leave them; false when a
// file cannot be written.
bool writeRaw(const FileContents& files);

std::string readWholeFile(const std::filesystem::path& path);
void writeWholeFile(const std::filesystem::path& path, const std::string& text);

}  // namespace torvex::testing
