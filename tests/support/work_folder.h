// A fresh, empty working folder: current while it lives, removed with
// everything in it afterwards, so the files a test or a benchmark writes
// land there and disappear with it.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace torvex::testing {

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
    // File name to contents.
    std::map<std::string, std::string> fileContents() const;

  private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

std::string readWholeFile(const std::filesystem::path& path);
void writeWholeFile(const std::filesystem::path& path, const std::string& text);

}  // namespace torvex::testing
