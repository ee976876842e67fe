#include "support/work_folder.h"

#include <stdlib.h>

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
    fs::current_path(previous_, ignored);
    fs::remove_all(dir_, ignored);
}

std::vector<std::string> WorkFolder::fileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::map<std::string, std::string> WorkFolder::fileContents() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        files[entry.path().filename().string()] = readWholeFile(entry.path());
    }
    return files;
}

std::string readWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeWholeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace torvex::testing
