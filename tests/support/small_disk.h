// A small disk of a test's own: a tmpfs of a few kilobytes, mounted on a
// fresh folder in a mount namespace of the test process alone (made on
// first use, private, so no mount reaches the rest of the machine), and
// gone with it.  The programs the test starts see it too.  As root it needs
// nothing more; as another user, a user namespace.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace torvex::testing {

class SmallDisk {
  public:
    struct Options {
        std::uint64_t bytes = 64 * 1024;
        bool readOnly = false;
    };
    explicit SmallDisk(Options options);
    ~SmallDisk();  // unmounts it and removes its folder
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Empty when it is mounted; else why not, for a test to skip with.
    const std::string& unavailable() const { return unavailable_; }
    const std::filesystem::path& path() const { return dir_; }

  private:
    std::filesystem::path dir_;
    std::string unavailable_;
    bool mounted_ = false;
};

// Fills the disk at path up with a file of its own but for about room
// bytes; false when it could not.
bool fillLeaving(const std::filesystem::path& disk, long room);

}  // namespace torvex::testing
