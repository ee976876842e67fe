/*
 * Reads and writes the record as a tEXt chunk, working on the PNG's bytes without decoding the
 * image. Writing turns the record into key=value text, wraps it in a chunk and puts that between
 * the fixed-size header and the rest of the bytes. Reading walks the chunks from the front and
 * stops at the picture data. Both ways share the keyword and the key names, so a change on one
 * side needs the same change on the other.
 */
#include "cli/render/picture_record.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include "cli/render/whole_files.h"

namespace torvex::cli {

namespace {

constexpr std::string_view signature = "\x89PNG\r\n\x1a\n";
// The zero byte that ends the keyword is added where it is used, so a longer keyword that only
// begins with these words does not match.
constexpr std::string_view keyword = "TORVEX render";
// Signature, then IHDR: length, type, 13 bytes of data, CRC.
constexpr std::size_t headerEnd = 8 + 4 + 4 + 13 + 4;

// The cast to unsigned char keeps a byte of 0x80 or more from spreading its sign over the bytes
// already shifted in. The bytes 00 00 00 0D give 13.
std::uint32_t bigEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (const char byte : bytes.substr(0, 4)) {
        value = value << 8 | static_cast<unsigned char>(byte);
    }
    return value;
}

std::string bigEndianBytes(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

// Blanks part the fields and parseRecord splits at white space, so no value may hold any.
std::string recordText(const PictureRecord& record) {
    return "scene=" + record.sceneTime + " setup=" + record.setupTime + " size=" + record.size +
           " quality=" + record.quality + " camera=" + record.camera;
}

std::optional<PictureRecord> parseRecord(std::string_view text) {
    PictureRecord record;
    std::istringstream in{std::string(text)};
    for (std::string field; in >> field;) {
        const std::size_t equals = field.find('=');
        const std::string key = field.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : field.substr(equals + 1);
        if (key == "scene") {
            record.sceneTime = value;
        } else if (key == "setup") {
            record.setupTime = value;
        } else if (key == "size") {
            record.size = value;
        } else if (key == "quality") {
            record.quality = value;
        } else if (key == "camera") {
            record.camera = value;
        }
    }
    // Both times are required. A missing size, quality or camera stays empty, and an unknown key
    // is passed over.
    if (record.sceneTime.empty() || record.setupTime.empty()) {
        return std::nullopt;
    }
    return record;
}

// A tEXt chunk: length, type, keyword, a zero byte, the text, and the CRC
// of the type and the data.
std::string textChunk(const PictureRecord& record) {
    const std::string data = std::string(keyword) + '\0' + recordText(record);
    const std::string typed = "tEXt" + data;
    const auto crc = static_cast<std::uint32_t>(
        ::crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
    // The length counts the data alone: the keyword's 13 characters, its zero byte and the
    // record's text, but not the four type bytes.
    return bigEndianBytes(static_cast<std::uint32_t>(data.size())) + typed + bigEndianBytes(crc);
}

// Reads errno, so it must run before any call that may change it, such as the unlink that cleans
// up.
std::string failure(const std::string& what, const std::string& file) {
    return what + " " + file + ": " + std::strerror(errno);
}

}  // namespace

std::string timeText(const timespec& time) {
    std::array<char, 32> text{};
    // The nanoseconds are padded to nine digits: 5 ns after second 7 reads "7.000000005", not
    // "7.5".
    std::snprintf(text.data(), text.size(), "%lld.%09ld", static_cast<long long>(time.tv_sec),
                  static_cast<long>(time.tv_nsec));
    return text.data();
}

std::optional<PictureRecord> readPictureRecord(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string header(8, '\0');
    if (!in.read(header.data(), 8) || header != signature) {
        return std::nullopt;
    }
    // The chunks before the picture data; the record comes right after the
    // header.
    std::string lengthAndType(8, '\0');
    while (in.read(lengthAndType.data(), 8)) {
        const std::uint32_t length = bigEndian(lengthAndType);
        const std::string_view type = std::string_view(lengthAndType).substr(4);
        if (type == "IDAT" || type == "IEND") {
            break;
        }
        // The bound on the length keeps a damaged file from asking for a huge buffer. The 4 added
        // to the jump is the chunk's CRC.
        if (type != "tEXt" || length > 4096) {
            in.seekg(length + 4, std::ios::cur);
            continue;
        }
        std::string data(length, '\0');
        if (!in.read(data.data(), length)) {
            break;
        }
        in.seekg(4, std::ios::cur);
        if (data.starts_with(std::string(keyword) + '\0')) {
            return parseRecord(std::string_view(data).substr(keyword.size() + 1));
        }
    }
    return std::nullopt;
}

bool isWholePng(std::string_view bytes) {
    // The length 12 is given because the text begins with zero bytes and would otherwise count as
    // empty. The end chunk has no data, so its 12 bytes are the same in each PNG.
    constexpr std::string_view end = std::string_view("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    // The size comes first, since substr throws when its start lies past the end. The least that
    // passes is 33 + 12 = 45 bytes.
    return bytes.size() >= headerEnd + end.size() && bytes.starts_with(signature) &&
           bytes.substr(12, 4) == "IHDR" && bigEndian(bytes.substr(8)) == 13 &&
           bytes.ends_with(end);
}

std::string placeRecordedPicture(const std::string& rendered, std::string_view bytes,
                                 const std::string& partial, const std::string& picture,
                                 const PictureRecord& record) {
    if (!isWholePng(bytes)) {
        ::unlink(partial.c_str());
        return rendered + " is no whole PNG picture";
    }
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return failure("cannot write", partial);
    }
    const bool written = writeAll(fd, bytes.substr(0, headerEnd)) &&
                         writeAll(fd, textChunk(record)) && writeAll(fd, bytes.substr(headerEnd));
    // close may change errno, so the reason of a failed write is kept first. A failed close counts
    // too, as some file systems report a lost write only there.
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        errno = written ? errno : writeError;
        const std::string reason = failure("cannot write", partial);
        ::unlink(partial.c_str());
        return reason;
    }
    // rename replaces an older picture in one step, so a reader finds either the old one or the
    // whole new one.
    if (::rename(partial.c_str(), picture.c_str()) != 0) {
        const std::string reason = failure("cannot rename " + partial + " to", picture);
        ::unlink(partial.c_str());
        return reason;
    }
    return {};
}

}  // namespace torvex::cli
