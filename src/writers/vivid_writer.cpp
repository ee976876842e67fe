/*
 * Formats a Vivid scene as text: a setup file with studio, lights, finishes, radii and Kolor
 * definitions, and frame files that include it. A side becomes a sphere at its start corner and a
 * cone to its end corner, repeated for each layer. Each element follows a surf line that gives its
 * color and finish, so the two must stay adjacent and in that order. The numbers of a side are
 * turned into text once, by sideTexts, and the line functions reuse those texts in every layer.
 */
#include "writers/vivid_writer.h"

#include "spiral/params.h"
#include "writers/file_naming.h"
#include "writers/line_cursor.h"

namespace torvex {

namespace {

constexpr std::string_view setupExtension = ".vo";
constexpr std::string_view frameExtension = ".v";

// Ends right after "RAD1 " because writeSetupHeader puts the sphere radius there; setupConeRadius
// stops before its number in the same way.
constexpr std::string_view setupStudioToRadius =
    "studio {\n"
    "   from      0 -550 0\n"
    "   at        0 0 0\n"
    "   up        0 0 1\n"
    "   angle     52.5\n"
    "   res       320 200\n"
    "   aspect    4/3\n"
    "   antialias quick\n"
    "   bkg       0 0 0\n"
    "   amb       0.05 0.05 0.05\n"
    "}\n"
    "\n"
    "light { type point falloff 0.25 position  280   220  425 color 1 1 1 }\n"
    "light { type point falloff 0.25 position -130 -2850  210 color 1 1 1 }\n"
    "light { type point falloff 0.25 position  330 -1850 3810 color 1 1 1 }\n"
    "\n"
    "// finish of spheres\n"
    "#define Finish1         \\ \n"
    "   shine 90 1 1 1       \\ \n"
    "   spec  0.96 0.96 0.96 \\ \n"
    "   brilliance 12.5\n"
    "\n"
    "// finish of cones\n"
    "#define Finish2         \\ \n"
    "   shine 80 1 1 1       \\ \n"
    "   brilliance 7.5\n"
    "\n"
    "// radius of spheres\n"
    "#define RAD1 ";
constexpr std::string_view setupConeRadius =
    "\n"
    "// radius of cones\n"
    "#define RAD2 ";
constexpr std::string_view setupDepth =
    "\n"
    "\n"
    "// depth of layers\n"
    "#define DPT 50.0\n"
    "\n";

// Indexes into elementKeywords, so they must follow the order of that table.
constexpr std::size_t surfKeyword = 0;
constexpr std::size_t sphereKeyword = 1;
constexpr std::size_t coneKeyword = 2;

std::string_view setupFileName(TextBuffer& nameBuffer) {
    return setupNameWith(nameBuffer, setupExtension);
}

std::string_view frameFileName(TextBuffer& nameBuffer, int frame) {
    return frameNameWith(nameBuffer, frame, frameExtension);
}

void writeSetupHeader(OutputFile& file) {
    put(file, setupStudioToRadius);
    putFixed(file, spiralParams.sphereRadius);
    put(file, setupConeRadius);
    putFixed(file, spiralParams.coneRadius);
    put(file, setupDepth);
}

// The closing parenthesis is followed by a blank even when no name comes after it. An entry that
// is neither named nor of the second section gets no name, whatever its name field holds.
void writeKolorLine(OutputFile& file, const KolorEntry& entry) {
    put(file, "#define Kolor");
    putInt(file, entry.number);
    put(file, " (");
    putFixed(file, entry.rgb[0]);
    put(file, " ");
    putFixed(file, entry.rgb[1]);
    put(file, " ");
    putFixed(file, entry.rgb[2]);
    if (entry.kind == KolorKind::named) {
        put(file, ") // ");
        put(file, entry.name);
    } else {
        put(file, ") ");
        if (entry.kind == KolorKind::secondSection && !entry.name.empty()) {
            put(file, "// ");
            put(file, entry.name);
        }
    }
    put(file, "\n");
}

void writeFrameHeader(OutputFile& file, int frame) {
    // One buffer serves both names, so the frame name has to be put before the setup name is built
    // over it.
    TextBuffer name{};
    put(file, "// ");
    put(file, frameFileName(name, frame));
    put(file, "\n#include ");
    put(file, setupFileName(name));
    put(file, "\n\n");
}

// Vivid has no grouping by level and nothing closing the frame.
void writeNothing(OutputFile&) {}

// The start of a line up to the opening brace.  The regular sides'
// formats take the keyword from the table; the closing side's own formats
// have one blank less before the brace.
void putHead(TextCursor& line, bool closingSide, std::size_t keyword) {
    line.text(elementKeywords[keyword]);
    if (closingSide) {
        line.literal("{");
    } else {
        line.literal(" {");
    }
}

// The surface line before a sphere (Finish1) or a cone (Finish2); the same
// for every layer of a side, so it is formatted once.
NumberText surfaceLine(const SideTexts& t, bool closingSide, bool forSphere) {
    NumberText line;
    TextCursor cursor{line.chars.data()};
    putHead(cursor, closingSide, surfKeyword);
    cursor.literal(" diff Kolor");
    cursor.number(t.level);
    if (forSphere) {
        cursor.literal(" Finish1 }\n");
    } else {
        cursor.literal(" Finish2 }\n");
    }
    line.size = static_cast<std::size_t>(cursor.at - line.chars.data());
    return line;
}

// " <depth> " between a position's x and height: 0.0, or (DPT * d).
void putDepth(TextCursor& line, const NumberText* layer) {
    if (layer == nullptr) {
        line.literal(" 0.0 ");
    } else {
        line.literal(" (DPT * ");
        line.number(*layer);
        line.literal(") ");
    }
}

void putSphere(OutputFile& file, const SideTexts& t, bool closingSide, const NumberText* layer) {
    LineCursor line(file);
    putHead(line, closingSide, sphereKeyword);
    line.literal(" center ");
    line.number(t.px);
    putDepth(line, layer);
    line.number(t.ph);
    line.literal(" radius RAD1 }\n");
}

// The cone of a side in one layer, or in the single layer.  Vivid
// separates numbers by blanks: no comma anywhere.
void putSideCone(OutputFile& file, const SideTexts& t, bool closingSide, const NumberText* layer) {
    LineCursor line(file);
    putHead(line, closingSide, coneKeyword);
    line.literal(" base ");
    line.number(t.px);
    putDepth(line, layer);
    line.number(t.ph);
    line.literal(" apex ");
    line.number(t.qx);
    putDepth(line, layer);
    line.number(t.qh);
    line.literal(" radius RAD2 }\n");
}

// Joins the first layer to the last at the start corner.  The regular
// sides' line has no blank before its closing brace.
void putConnectingCone(OutputFile& file, const SideTexts& t, bool closingSide,
                       const NumberText& lastLayer) {
    LineCursor line(file);
    putHead(line, closingSide, coneKeyword);
    line.literal(" base ");
    line.number(t.px);
    putDepth(line, nullptr);
    line.number(t.ph);
    line.literal(" apex ");
    line.number(t.px);
    putDepth(line, &lastLayer);
    line.number(t.ph);
    if (closingSide) {
        line.literal(" radius RAD2 }\n");
    } else {
        line.literal(" radius RAD2}\n");
    }
}

// Writes one side in every layer. With 3 layers and a visible cone that makes 3 * 4 lines plus 2
// for the joining cone, 14 in all; a single layer gives 4.
void writeSideElements(OutputFile& file, ScenePoint p, ScenePoint q, int level, int layers,
                       bool closingSide) {
    const SideTexts t = sideTexts(p, q, level);
    const NumberText sphereSurface = surfaceLine(t, closingSide, true);
    const NumberText coneSurface = surfaceLine(t, closingSide, false);
    // Where the side cone is left out, its surface line goes too, or that line would stand without
    // its element.
    const bool sideCone = !sideConeVanishes(t);
    // Zero or fewer layers are treated like one, and there is no joining cone, as there is no
    // second layer to reach.
    if (layers <= 1) {
        putLine(file, sphereSurface);
        putSphere(file, t, closingSide, nullptr);
        if (sideCone) {
            putLine(file, coneSurface);
            putSideCone(file, t, closingSide, nullptr);
        }
        return;
    }
    for (int d = 0; d < layers; ++d) {
        const NumberText layer = intText(d);
        putLine(file, sphereSurface);
        putSphere(file, t, closingSide, &layer);
        if (sideCone) {
            putLine(file, coneSurface);
            putSideCone(file, t, closingSide, &layer);
        }
    }
    // Comes once per side, after the last layer, and does not depend on sideCone: it runs along
    // the depth, so a vanishing side cone says nothing about it.
    putLine(file, coneSurface);
    putConnectingCone(file, t, closingSide, intText(layers - 1));
}

}  // namespace

// The entries are positional and must keep the member order of SceneWriter; writeNothing stands in
// for level start, level end and frame end.
const SceneWriter vividWriter = {
    setupFileName, writeSetupHeader,  writeKolorLine, frameFileName, writeFrameHeader,
    writeNothing,  writeSideElements, writeNothing,   writeNothing,
};

}  // namespace torvex
