/*
 * Writes a scene as POV text: a setup file with camera, lights, finishes, radii and colours, and
 * frame files that include it and refer to its names. The functions are reached through the
 * povWriter table at the end. Within a frame the calls must nest: the frame header opens an object
 * and its union, each level opens and closes a union inside it, and the frame end closes the outer
 * two. Names such as RAD1, DPT, Finish1 and Kolor must match between the setup and frame texts.
 */
#include "writers/pov_writer.h"

#include "spiral/params.h"
#include "writers/file_naming.h"
#include "writers/line_cursor.h"

namespace torvex {

namespace {

constexpr std::string_view setupExtension = ".inc";
constexpr std::string_view frameExtension = ".pov";

// Ends just where the sphere radius goes. writeSetupHeader puts a number between this text and the
// next, so a radius of 12 gives "#declare RAD1 = 12.000000".
constexpr std::string_view setupCameraToRadius =
    "camera {\n"
    "   location  <0, 0, -550>\n"
    "   direction <0, 0, 2>\n"
    "   up         y\n"
    "   sky        y\n"
    "   right     <4/3, 0, 0>\n"
    "   look_at   <0, 0, 0>\n"
    "}\n"
    "\n"
    "object { light_source { < 280,  425,  -220> color red 1.0 green 1.0 blue 1.0 } }\n"
    "object { light_source { <-130,  210, -2850> color red 1.0 green 1.0 blue 1.0 } }\n"
    "object { light_source { < 330, 3810, -1850> color red 0.4 green 0.6 blue 0.6 } }\n"
    "\n"
    "// finish of spheres\n"
    "#declare Finish1 =\n"
    "   finish {\n"
    "      ambient    0.5\n"
    "      diffuse    0.8\n"
    "      specular   1.0\n"
    "      phong      1.0\n"
    "      phong_size 90\n"
    "      roughness  0.01\n"
    "      reflection 0.96\n"
    "      brilliance 12.5\n"
    "      metallic\n"
    "   }\n"
    "\n"
    "// finish of cones\n"
    "#declare Finish2 =\n"
    "   finish {\n"
    "      ambient    0.3\n"
    "      diffuse    0.7\n"
    "      specular   0.8\n"
    "      roughness  0.001\n"
    "      brilliance 7.5\n"
    "   }\n"
    "\n"
    "// radius of spheres\n"
    "#declare RAD1 = ";
constexpr std::string_view setupConeRadius =
    "\n"
    "// radius of cones\n"
    "#declare RAD2 = ";
// DPT is the distance between neighbouring layers; putDepth multiplies it by the layer number.
constexpr std::string_view setupDepth =
    "\n"
    "\n"
    "// depth of layers\n"
    "#declare DPT = 50.0\n"
    "\n";

// Places in elementKeywords. They must follow the order of that table, or spheres and cones would
// be written under the wrong keyword.
constexpr std::size_t sphereKeyword = 1;
constexpr std::size_t coneKeyword = 2;

std::string_view setupFileName(TextBuffer& nameBuffer) {
    return setupNameWith(nameBuffer, setupExtension);
}

std::string_view frameFileName(TextBuffer& nameBuffer, int frame) {
    return frameNameWith(nameBuffer, frame, frameExtension);
}

void writeSetupHeader(OutputFile& file) {
    put(file, setupCameraToRadius);
    putFixed(file, spiralParams.sphereRadius);
    put(file, setupConeRadius);
    putFixed(file, spiralParams.coneRadius);
    put(file, setupDepth);
}

void writeKolorLine(OutputFile& file, const KolorEntry& entry) {
    put(file, "#declare Kolor");
    putInt(file, entry.number);
    put(file, " = color rgb < ");
    putFixed(file, entry.rgb[0]);
    put(file, ", ");
    putFixed(file, entry.rgb[1]);
    put(file, ", ");
    putFixed(file, entry.rgb[2]);
    switch (entry.kind) {
        case KolorKind::named:
            put(file, " > // ");
            put(file, entry.name);
            break;
        case KolorKind::firstSection:
            put(file, " >");
            break;
        case KolorKind::secondSection:
            // The blank after the bracket is written even when no name follows, unlike in the
            // first section.
            put(file, " > ");
            if (!entry.name.empty()) {
                put(file, "// ");
                put(file, entry.name);
            }
            break;
    }
    put(file, "\n");
}

void writeFrameHeader(OutputFile& file, int frame) {
    // One buffer serves both names: put has copied the frame's name out before setupFileName uses
    // the buffer again.
    TextBuffer name{};
    put(file, "// ");
    put(file, frameFileName(name, frame));
    put(file, "\n#include \"");
    put(file, setupFileName(name));
    put(file,
        "\"\n\n"
        "object {\n"
        "   union {\n");
}

void writeLevelStart(OutputFile& file) {
    put(file, "      union {\n");
}
void writeLevelEnd(OutputFile& file) {
    put(file, "      }\n");
}
// Closes the union and then the object that writeFrameHeader opened.
void writeFrameEnd(OutputFile& file) {
    put(file, "   }\n}\n");
}

// The start of an element line.  The regular sides' formats take the
// keyword from the table; the closing side's own formats have one blank
// less before the brace.
void putHead(TextCursor& line, bool closingSide, std::size_t keyword) {
    line.literal("         ");
    line.text(elementKeywords[keyword]);
    if (closingSide) {
        line.literal("{ < ");
    } else {
        line.literal(" { < ");
    }
}

// Null stands for a flat scene or the front layer and gives a plain 0.0. Otherwise the product is
// left to the reader of the scene: layer 3 is written "DPT * 3", a depth of 150 with DPT at 50.0.
void putDepth(TextCursor& line, const NumberText* layer) {
    if (layer == nullptr) {
        line.literal("0.0");
    } else {
        line.literal("DPT * ");
        line.number(*layer);
    }
}

void putSphere(OutputFile& file, const SideTexts& t, bool closingSide, const NumberText* layer) {
    LineCursor line(file);
    putHead(line, closingSide, sphereKeyword);
    line.number(t.px);
    line.literal(", ");
    line.number(t.ph);
    line.literal(", ");
    putDepth(line, layer);
    line.literal(" >, RAD1 pigment { color Kolor");
    line.number(t.level);
    line.literal(" } finish { Finish1 } }\n");
}

// The start is the side's first point; the end is passed in, with a layer of its own. So one
// function draws both the cone along a side, with its two ends in one layer, and the cone that
// joins the layers.
void putCone(OutputFile& file, const SideTexts& t, const NumberText& endX,
             const NumberText& endHeight, bool closingSide, const NumberText* startLayer,
             const NumberText* endLayer) {
    LineCursor line(file);
    putHead(line, closingSide, coneKeyword);
    line.number(t.px);
    line.literal(", ");
    line.number(t.ph);
    line.literal(", ");
    putDepth(line, startLayer);
    line.literal(" >, RAD2, < ");
    line.number(endX);
    line.literal(", ");
    line.number(endHeight);
    line.literal(", ");
    putDepth(line, endLayer);
    line.literal(" >, RAD2 pigment { color Kolor");
    line.number(t.level);
    line.literal(" } finish { Finish2 } }\n");
}

// Draws the sphere at p and the cone from p to q in each layer, then one cone through the layers
// at p. With three layers that is three spheres, up to three side cones and one cone from 0.0 to
// "DPT * 2". One layer or fewer gives the flat form, without DPT.
void writeSideElements(OutputFile& file, ScenePoint p, ScenePoint q, int level, int layers,
                       bool closingSide) {
    const SideTexts t = sideTexts(p, q, level);
    // Asked once, since the layers share the same coordinate texts and the answer holds for them
    // all.
    const bool sideCone = !sideConeVanishes(t);
    if (layers <= 1) {
        putSphere(file, t, closingSide, nullptr);
        if (sideCone) {
            putCone(file, t, t.qx, t.qh, closingSide, nullptr, nullptr);
        }
        return;
    }
    for (int d = 0; d < layers; ++d) {
        const NumberText layer = intText(d);
        putSphere(file, t, closingSide, &layer);
        if (sideCone) {
            putCone(file, t, t.qx, t.qh, closingSide, &layer, &layer);
        }
    }
    const NumberText last = intText(layers - 1);
    // Needs no test for vanishing: with at least two layers its ends lie one DPT or more apart.
    putCone(file, t, t.px, t.ph, closingSide, nullptr, &last);
}

}  // namespace

// Filled by position, so the order must be that of SceneWriter's fields. The level start, level
// end, frame end and setup header functions have the same signature, and the compiler would not
// notice two of them swapped.
const SceneWriter povWriter = {
    setupFileName,   writeSetupHeader,  writeKolorLine, frameFileName, writeFrameHeader,
    writeLevelStart, writeSideElements, writeLevelEnd,  writeFrameEnd,
};

}  // namespace torvex
