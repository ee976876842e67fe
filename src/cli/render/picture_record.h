// What a rendered picture was rendered from and how, kept in the picture
// itself: a PNG text chunk "TORVEX render" put in after the header, with the
// pixels as the ray tracer wrote them.
//
// A render judges from it whether a kept picture is current, that is of
// the scene file and the setup file as they are now (their modification
// times as they were when the render read them), and whether it is of the
// size, quality and camera asked.
#pragma once

#include <time.h>

#include <optional>
#include <string>
#include <string_view>

namespace torvex::cli {

struct PictureRecord {
    std::string sceneTime;  // "1735104000.123456789": the scene file's modification time
    std::string setupTime;  // the setup file's
    std::string size;       // "640x480"
    std::string quality;    // "draft", "normal", "high"
    std::string camera;     // "scene", or "fit" for --fit
    bool operator==(const PictureRecord&) const = default;
};

// A modification time as a record keeps it.
std::string timeText(const timespec& time);

// The record of a PNG file; nothing when it is no PNG or has none.
std::optional<PictureRecord> readPictureRecord(const std::string& file);

// Whether the bytes are a whole PNG file: its signature, its header first
// and its end chunk last.
bool isWholePng(std::string_view bytes);

// Writes bytes, the PNG file rendered as read (which may be partial), with
// the record into partial, then renames partial to picture.  Returns the
// empty text, or what went wrong (the system's reason); partial is then
// removed.
std::string placeRecordedPicture(const std::string& rendered, std::string_view bytes,
                                 const std::string& partial, const std::string& picture,
                                 const PictureRecord& record);

}  // namespace torvex::cli
