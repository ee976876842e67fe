/*
 * Makes a uniquely named temporary folder and deletes it with its contents when the object goes;
 * path_ stays empty until the folder exists, so a failed make leaves nothing to delete.
 */
#include "cli/render/run_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace torvex::cli {

RunFolder::~RunFolder() {
    if (!path_.empty()) {
        std::error_code ignored;
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::filesystem::remove_all(path_, ignored);
    }
}

std::string RunFolder::make() {
    const char* set = std::getenv("TMPDIR");
    const bool fromEnvironment = set != nullptr && *set != '\0';
    const std::string temporary = fromEnvironment ? set : "/tmp";
    const std::string named = fromEnvironment ? "TMPDIR " + temporary : temporary;
    std::error_code error;
    const std::string absolute = std::filesystem::absolute(temporary, error).string();
    if (absolute.find_first_of("'\"\\") != std::string::npos) {
        return "the temporary folder (" + named +
               ") has a quote or backslash in its name, which rsync cannot take; set TMPDIR to "
               "another folder";
    }
    std::string pattern = absolute + "/torvex-render-XXXXXX";
    // mkdtemp replaces the six X in place, so pattern holds the real name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        return "cannot make a folder for the run in the temporary folder (" + named +
               "): " + std::strerror(errno);
    }
    path_ = pattern;
    return {};
}

}  // namespace torvex::cli
