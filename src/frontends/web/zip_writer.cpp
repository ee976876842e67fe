/*
 * Builds the headers and closing directory of a zip archive, while the caller emits the entry data
 * itself. Each call of entry records name, checksum, size and offset, and advances written_ past
 * header and data; finish replays those records. Output must therefore follow call order exactly,
 * each returned header directly followed by the same bytes that were passed in.
 */
#include "frontends/web/zip_writer.h"

#include <array>
#include <limits>

namespace web {
namespace {

// Entry n is the checksum register after byte n has been shifted out bit by bit, lowest bit first,
// so crc32 needs one lookup per byte.
constexpr std::array<std::uint32_t, 256> crcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < table.size(); ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}();

constexpr std::uint32_t localSignature = 0x04034B50;
constexpr std::uint32_t centralSignature = 0x02014B50;
constexpr std::uint32_t endSignature = 0x06054B50;
constexpr std::uint16_t versionNeeded = 10;      // 1.0: stored entries
constexpr std::uint16_t versionMadeBy = 0x031E;  // Unix, 3.0: the attributes below are Unix modes
// The Unix mode sits in the upper 16 bits of the external attributes.
constexpr std::uint32_t regularFileMode = 0100644u << 16;
constexpr std::uint64_t largest32 = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t largestCount = std::numeric_limits<std::uint16_t>::max();

// Low byte first, whatever the host's byte order; put32 builds on this.
void put16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(Bytes& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void putText(Bytes& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

// Hour, minute and half seconds share 16 bits: 13:45:30 gives 26624 + 1440 + 15 = 28079. An odd
// second is rounded down.
std::uint16_t dosTime(const ZipTime& t) {
    return static_cast<std::uint16_t>(t.hour << 11 | t.minute << 5 | t.second / 2);
}

// Years count from 1980 in the top seven bits: 2024-03-15 gives 44 << 9 | 3 << 5 | 15 = 22639.
std::uint16_t dosDate(const ZipTime& t) {
    return static_cast<std::uint16_t>((t.year - 1980) << 9 | t.month << 5 | t.day);
}

}  // namespace

std::uint32_t crc32(std::span<const std::uint8_t> data) {
    // Starting and ending with inverted bits makes empty data give 0.
    std::uint32_t c = 0xFFFFFFFFu;
    for (const std::uint8_t byte : data) {
        c = crcTable[(c ^ byte) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

// From "version needed" to the extra field's length: the same in an
// entry's local header and in its central directory record.
void ZipWriter::putSharedFields(Bytes& out, const Entry& e) const {
    put16(out, versionNeeded);
    put16(out, 0);  // flags
    put16(out, 0);  // method: stored
    put16(out, dosTime(time_));
    put16(out, dosDate(time_));
    put32(out, e.crc);
    put32(out, e.size);  // compressed
    put32(out, e.size);
    put16(out, static_cast<std::uint32_t>(e.name.size()));
    put16(out, 0);  // extra field
}

Bytes ZipWriter::entry(std::string_view name, std::span<const std::uint8_t> data) {
    // 30 is the local header's fixed part: signature 4, shared fields 26. The 64-bit sum is tested
    // before sizes and offsets are narrowed to 32 bits.
    const std::uint64_t end = written_ + 30 + name.size() + data.size();
    if (failed_ || entries_.size() == largestCount || name.size() > largestCount ||
        end > largest32) {
        // Failure is sticky: later calls return empty too, even for small entries.
        failed_ = true;
        return {};
    }
    const Entry added{std::string(name), crc32(data), static_cast<std::uint32_t>(data.size()),
                      static_cast<std::uint32_t>(written_)};
    Bytes header;
    put32(header, localSignature);
    putSharedFields(header, added);
    putText(header, name);
    entries_.push_back(added);
    written_ = end;
    return header;
}

Bytes ZipWriter::finish() const {
    Bytes directory;
    for (const Entry& e : entries_) {
        put32(directory, centralSignature);
        put16(directory, versionMadeBy);
        putSharedFields(directory, e);
        put16(directory, 0);  // comment
        put16(directory, 0);  // disk
        put16(directory, 0);  // internal attributes
        put32(directory, regularFileMode);
        put32(directory, e.offset);
        putText(directory, e.name);
    }
    const auto count = static_cast<std::uint32_t>(entries_.size());
    // Taken before the end record joins the same buffer, which must not count towards it.
    const auto directorySize = static_cast<std::uint32_t>(directory.size());
    put32(directory, endSignature);
    put16(directory, 0);  // this disk
    put16(directory, 0);  // the directory's disk
    put16(directory, count);
    put16(directory, count);
    put32(directory, directorySize);
    // The directory starts where the last entry's data ended.
    put32(directory, static_cast<std::uint32_t>(written_));
    put16(directory, 0);  // comment
    return directory;
}

}  // namespace web
