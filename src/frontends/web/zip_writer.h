// A zip archive of stored (uncompressed) entries, made piece by piece so
// that no more than one entry needs to be in memory at a time: each
// entry's local header goes before its data, and the central directory
// comes after the last entry.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace web {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t crc32(std::span<const std::uint8_t> data);

// A local date and time, as the entries carry it.
struct ZipTime {
    int year = 1980;  // 1980 to 2107
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;  // stored in steps of two seconds
};

class ZipWriter {
  public:
    explicit ZipWriter(ZipTime time) : time_(time) {}

    // The local header of the next entry; the archive goes on with the
    // data itself.  Empty once the archive would outgrow the 32-bit sizes
    // and counts of a plain zip; the archive is then unusable.
    Bytes entry(std::string_view name, std::span<const std::uint8_t> data);
    // The central directory and its end record, which close the archive.
    Bytes finish() const;

    bool failed() const { return failed_; }

  private:
    struct Entry {
        std::string name;
        std::uint32_t crc;
        std::uint32_t size;
        std::uint32_t offset;
    };

    void putSharedFields(Bytes& out, const Entry& e) const;

    ZipTime time_;
    std::vector<Entry> entries_;
    std::uint64_t written_ = 0;  // the archive so far, headers and data
    bool failed_ = false;
};

}  // namespace web
