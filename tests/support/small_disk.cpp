/*
 * Gives a test a size-limited tmpfs on a fresh temporary folder, and fills such a disk to a chosen
 * remainder. The constructor makes the folder, moves the process into its own mount namespace and
 * then mounts; a failure after the folder exists is kept as text instead of thrown. The namespace
 * is made once per process and shared by later disks. The destructor unmounts before it removes
 * the folder.
 */
#include "support/small_disk.h"

#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace torvex::testing {

namespace fs = std::filesystem;

namespace {

bool writeProcFile(const std::string& file, const std::string& text) {
    std::ofstream out(file);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

// Moves this process into a mount namespace of its own; as another user
// than root, into a user namespace first, where it is root.  Mounts stay
// private to it.  Empty on success, else why not.
std::string ownMountNamespace() {
    // Read before unshare, since in a new user namespace without maps both calls give the overflow
    // id.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWNS) != 0) {
        if (uid == 0 || ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            return std::string("no mount namespace of its own: ") + std::strerror(errno);
        }
        // An unprivileged process must deny setgroups before Linux lets it write gid_map. A map
        // line for uid 1000 is "0 1000 1": one id, root inside, 1000 outside.
        if (!writeProcFile("/proc/self/setgroups", "deny") ||
            !writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
            return "no user namespace of its own";
        }
    }
    // A new mount namespace can still share propagation with its parent, so the disk is mounted
    // only after this.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return std::string("mounts cannot be made private: ") + std::strerror(errno);
    }
    return {};
}

const std::string& namespaceProblem() {
    static const std::string problem = ownMountNamespace();
    return problem;
}

}  // namespace

SmallDisk::SmallDisk(Options options) {
    std::string pattern = (fs::temp_directory_path() / "torvex-disk-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
    }
    dir_ = pattern;
    unavailable_ = namespaceProblem();
    if (!unavailable_.empty()) {
        return;
    }
    const std::string size = "size=" + std::to_string(options.bytes) + ",mode=0777";
    const unsigned long flags = options.readOnly ? MS_RDONLY : 0;
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", flags, size.c_str()) != 0) {
        unavailable_ = std::string("no tmpfs can be mounted: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk() {
    if (mounted_) {
        ::umount2(dir_.c_str(), MNT_DETACH);
    }
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

// Writes blocks until one fails or falls short, then cuts the file. With 65536 bytes filled and
// room 10000 it is cut to 55536; with 4096-byte pages that keeps 14 and frees 2, or 8192 bytes. A
// failed open ends the loop at once and gives false.
bool fillLeaving(const std::filesystem::path& disk, long room) {
    const fs::path filler = disk / "filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const std::string block(4096, '\0');
    long filled = 0;
    while (::write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size())) {
        filled += static_cast<long>(block.size());
    }
    // A tmpfs gives back the pages a file no longer holds.
    const bool shortened = fd >= 0 && ::ftruncate(fd, std::max(0L, filled - room)) == 0;
    ::close(fd);
    return shortened;
}

}  // namespace torvex::testing
