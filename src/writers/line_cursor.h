// Assembling lines in place: straight in the output buffer, or in a text
// that is then copied to several lines.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "spiral/geometry.h"
#include "writers/number_text.h"
#include "writers/output_file.h"

namespace torvex {

// Every line of the frame files fits this with four numbers at their
// longest; short pieces are copied in blocks of up to twice numberBlock.
constexpr std::size_t numberBlock = 24;
constexpr std::size_t maxElementLine = 160 + 4 * maxFixedChars + 4 * maxIntChars + 2 * numberBlock;

// Writes pieces at a place that has room for them.
struct TextCursor {
    char* at;

    // A text literal: its length is known here, so the copy is a few moves.
    template <std::size_t N>
    void literal(const char (&text)[N]) {
        std::memcpy(at, text, N - 1);
        at += N - 1;
    }

    void text(std::string_view piece) {
        std::memcpy(at, piece.data(), piece.size());
        at += piece.size();
    }

    // Short texts are copied as one fixed block; the bytes past the text
    // are overwritten by what follows.
    void number(const NumberText& n) {
        if (n.size <= numberBlock) {
            std::memcpy(at, n.chars.data(), numberBlock);
        } else if (n.size <= 2 * numberBlock) {
            std::memcpy(at, n.chars.data(), 2 * numberBlock);
        } else {
            std::memcpy(at, n.chars.data(), n.size);
        }
        at += n.size;
    }
};

// A line assembled straight in the output buffer: room for the longest
// line is reserved once, then the pieces go in without further checks.
struct LineCursor : TextCursor {
    OutputFile& file;

    explicit LineCursor(OutputFile& out)
        : TextCursor{reserveOutput(out, maxElementLine)}, file(out) {}
    LineCursor(const LineCursor&) = delete;
    LineCursor& operator=(const LineCursor&) = delete;
    ~LineCursor() { file.used = static_cast<std::size_t>(at - file.buffer.get()); }
};

// The numbers of one side, formatted once for all its element lines: the
// scene coordinates of its start p and end q, and its level.
struct SideTexts {
    NumberText px, ph, qx, qh, level;
};

inline SideTexts sideTexts(ScenePoint p, ScenePoint q, int level) {
    return {fixedText(p.x), fixedText(p.height), fixedText(q.x), fixedText(q.height),
            intText(level)};
}

// Whether two printed numbers name the same coordinate: the same text, or
// zero printed with and without a sign.
inline bool samePrintedNumber(const NumberText& a, const NumberText& b) {
    const auto unsignedZero = [](std::string_view text) {
        if (!text.empty() && text.front() == '-') {
            text.remove_prefix(1);
        }
        return text == "0.000000";
    };
    return a.view() == b.view() || (unsignedZero(a.view()) && unsignedZero(b.view()));
}

// A side whose two corners print alike (a quarter turn flattens the
// spiral, or a deep level shrinks below the printed decimals) would get a
// cone of zero length in every layer, which the ray tracers refuse as a
// whole frame.  Such a cone draws nothing, so it is left out and the
// spheres at its ends stay.
inline bool sideConeVanishes(const SideTexts& t) {
    return samePrintedNumber(t.px, t.qx) && samePrintedNumber(t.ph, t.qh);
}

// A whole line formatted once and written several times.
inline void putLine(OutputFile& file, const NumberText& line) {
    LineCursor cursor(file);
    cursor.number(line);
}

}  // namespace torvex
