// The scene writer of a dialect: the same steps for both languages, each
// text taken from the dialect.  Instantiated once per dialect, so every
// text is a constant where a line is put together.
#pragma once

#include "writers/file_naming.h"
#include "writers/line_cursor.h"
#include "writers/scene_dialect.h"
#include "writers/scene_writer.h"

namespace torvex {

// Stateless: the methods are static and everything that differs between dialects comes from D.
// dialectWriter gathers the public ones into a SceneWriter, so callers can choose a dialect at run
// time while the texts stay compile-time constants.
template <const SceneDialect& D>
struct DialectWriter {
    static std::string_view setupFileName(TextBuffer& nameBuffer, std::string_view baseName) {
        return setupNameWith(nameBuffer, baseName, D.setupExtension);
    }

    static std::string_view frameFileName(TextBuffer& nameBuffer, std::string_view baseName,
                                          int frame) {
        return frameNameWith(nameBuffer, baseName, frame, D.frameExtension);
    }

    static void writeSetupHeader(OutputFile& file, double sphereRadius, double coneRadius) {
        put(file, D.setupToSphereRadius);
        putFixed(file, sphereRadius);
        put(file, D.setupToConeRadius);
        putFixed(file, coneRadius);
        put(file, D.setupEnd);
    }

    // Puts the entry's number and its three rgb components; the kind then decides how the line
    // closes and whether a name follows. The line break comes after the switch, so the closing
    // texts need not bring one.
    static void writeKolorLine(OutputFile& file, const KolorEntry& entry) {
        put(file, D.kolorStart);
        putInt(file, entry.number);
        put(file, D.kolorOpen);
        putFixed(file, entry.rgb[0]);
        put(file, D.kolorSeparator);
        putFixed(file, entry.rgb[1]);
        put(file, D.kolorSeparator);
        putFixed(file, entry.rgb[2]);
        switch (entry.kind) {
            case KolorKind::named:
                put(file, D.kolorCloseNamed);
                put(file, entry.name);
                break;
            case KolorKind::firstSection:
                put(file, D.kolorCloseFirst);
                break;
            case KolorKind::secondSection:
                put(file, D.kolorCloseSecond);
                // The name is optional for this kind; without one the comment marks are left out
                // too.
                if (!entry.name.empty()) {
                    put(file, "// ");
                    put(file, entry.name);
                }
                break;
        }
        put(file, "\n");
    }

    static void writeFrameHeader(OutputFile& file, std::string_view baseName, int frame) {
        // One buffer serves both names, so the frame name has to be put before setupFileName
        // overwrites it.
        TextBuffer name{};
        put(file, "// ");
        put(file, frameFileName(name, baseName, frame));
        put(file, D.includeStart);
        put(file, setupFileName(name, baseName));
        put(file, D.includeEnd);
    }

    static void writeLevelStart(OutputFile& file) { put(file, D.levelStart); }
    static void writeLevelEnd(OutputFile& file) { put(file, D.levelEnd); }
    static void writeFrameEnd(OutputFile& file) { put(file, D.frameEnd); }

    // Puts a sphere at corner p and a cone from p to q for each layer, then one cone that joins
    // the first and last layer at p. With 3 layers that makes 3 spheres, 3 side cones and 1
    // joining cone, or 4 elements when the side cone vanishes. Corner q gets no sphere from this
    // call.
    static void writeSideElements(OutputFile& file, ScenePoint p, ScenePoint q, int level,
                                  int layers, bool closingSide) {
        const SideTexts t = sideTexts(p, q, level);
        const Surfaces surfaces = surfacesOf(t, closingSide);
        // Tested once for all layers, because they share the same x and height texts and differ
        // only in depth.
        const bool sideCone = !sideConeVanishes(t);
        const Point start{&t.px, &t.ph, nullptr};
        const Point end{&t.qx, &t.qh, nullptr};
        // A single layer is put at zero depth and needs no joining cone; a count of 0 or less is
        // treated the same way.
        if (layers <= 1) {
            putSurfaced<Element::sphere>(file, surfaces.sphere, t, closingSide, start);
            if (sideCone) {
                putSurfaced<Element::cone>(file, surfaces.cone, t, closingSide, start, &end);
            }
            return;
        }
        for (int d = 0; d < layers; ++d) {
            // Layers count from 0, so the last one is layers - 1. The Points below refer to this
            // text, which lives until the end of the pass.
            const NumberText layer = intText(d);
            const Point layerStart{&t.px, &t.ph, &layer};
            const Point layerEnd{&t.qx, &t.qh, &layer};
            putSurfaced<Element::sphere>(file, surfaces.sphere, t, closingSide, layerStart);
            if (sideCone) {
                putSurfaced<Element::cone>(file, surfaces.cone, t, closingSide, layerStart,
                                           &layerEnd);
            }
        }
        const NumberText last = intText(layers - 1);
        const Point lastLayer{&t.px, &t.ph, &last};
        // The element kind is a template argument and closingSide a run-time value, so each case
        // needs its own call. Both use the surface line of the side cones.
        if (closingSide) {
            putSurfaced<Element::closingJoiningCone>(file, surfaces.cone, t, true, start,
                                                     &lastLayer);
        } else {
            putSurfaced<Element::joiningCone>(file, surfaces.cone, t, false, start, &lastLayer);
        }
    }

  private:
    // The element lines by kind; a template argument, so that their texts
    // are constants where the lines are put together.
    enum class Element {
        sphere,
        cone,
        joiningCone,
        closingJoiningCone,
        sphereSurface,
        coneSurface
    };

    // Picks the dialect's format at compile time. The last branch takes whatever is left, so a new
    // Element without a branch of its own would silently get the coneSurface format.
    template <Element E>
    static constexpr const ElementFormat& formatOf() {
        if constexpr (E == Element::sphere) {
            return D.sphere;
        } else if constexpr (E == Element::cone) {
            return D.cone;
        } else if constexpr (E == Element::joiningCone) {
            return D.joiningCone;
        } else if constexpr (E == Element::closingJoiningCone) {
            return D.closingJoiningCone;
        } else if constexpr (E == Element::sphereSurface) {
            return D.sphereSurface;
        } else {
            return D.coneSurface;
        }
    }

    // A corner as the element lines print it; layer null for the single
    // layer's zero depth.
    struct Point {
        // Pointers to texts owned by writeSideElements; a Point must not outlive them.
        const NumberText* x;
        const NumberText* height;
        const NumberText* layer;
    };

    // The surface lines of a side: the same before every layer's sphere or
    // cone, so each is formatted once.
    struct Surfaces {
        // Both stay default-constructed, and are not put, when the dialect has no surface lines.
        NumberText sphere;
        NumberText cone;
    };

    // Starts an element: indent, keyword, brace and the format's opening text. It takes the base
    // TextCursor, so it can work in the output buffer as well as in a NumberText.
    template <Element E>
    static void putBrace(TextCursor& line, bool closingSide) {
        constexpr const ElementFormat& format = formatOf<E>();
        line.text(D.elementIndent);
        line.text(elementKeywords[format.keyword]);
        if (closingSide) {
            line.literal("{");  // the closing side's lines: one blank less
        } else {
            line.literal(" {");
        }
        line.text(format.open);
    }

    static void putDepth(TextCursor& line, const NumberText* layer) {
        if (layer == nullptr) {
            line.text(D.zeroDepth);
        } else {
            line.text(D.layerDepthStart);
            line.number(*layer);
            line.text(D.layerDepthEnd);
        }
    }

    // Puts x, height and depth in the dialect's order. With depthBeforeHeight nothing is put
    // between depth and height, and afterHeight is not used, so a separator there has to be part
    // of zeroDepth and layerDepthEnd.
    static void putPoint(TextCursor& line, const Point& point) {
        line.number(*point.x);
        line.text(D.afterX);
        if (D.depthBeforeHeight) {
            putDepth(line, point.layer);
            line.number(*point.height);
        } else {
            line.number(*point.height);
            line.text(D.afterHeight);
            putDepth(line, point.layer);
        }
    }

    template <Element E>
    static void putClose(TextCursor& line, const SideTexts& t) {
        constexpr const ElementFormat& format = formatOf<E>();
        line.text(format.close);
        // An empty afterLevel means that this element does not print the level at all.
        if (!format.afterLevel.empty()) {
            line.number(t.level);
            line.text(format.afterLevel);
        }
    }

    // Formats a surface line into a NumberText, which putLine can then copy for each element.
    template <Element E>
    static NumberText surfaceLine(const SideTexts& t, bool closingSide) {
        NumberText text;
        if constexpr (D.surfaceLines) {
            // The cursor checks no bounds, so the whole line has to fit in chars. That includes
            // slack after the level: number() copies a block of 24 bytes even for a single digit
            // and then advances by only 1.
            TextCursor cursor{text.chars.data()};
            putBrace<E>(cursor, closingSide);
            putClose<E>(cursor, t);
            // The cursor has moved past the last piece, so its distance from the start is the
            // length of the line.
            text.size = static_cast<std::size_t>(cursor.at - text.chars.data());
        }
        return text;
    }

    static Surfaces surfacesOf(const SideTexts& t, bool closingSide) {
        return {surfaceLine<Element::sphereSurface>(t, closingSide),
                surfaceLine<Element::coneSurface>(t, closingSide)};
    }

    // An element line, after its surface line where the dialect has them.
    template <Element E>
    static void putSurfaced(OutputFile& file, const NumberText& surface, const SideTexts& t,
                            bool closingSide, const Point& first, const Point* second = nullptr) {
        if constexpr (D.surfaceLines) {
            // Has to be finished before the cursor below is opened: a LineCursor records what it
            // wrote in file.used only when it is destroyed, so two must not be open on one file at
            // the same time.
            putLine(file, surface);
        }
        LineCursor line(file);
        putBrace<E>(line, closingSide);
        putPoint(line, first);
        // Spheres have one point and pass no second; cones put the between text and their other
        // end.
        if (second != nullptr) {
            line.text(formatOf<E>().between);
            putPoint(line, *second);
        }
        putClose<E>(line, t);
    }
};

// The entries are matched to SceneWriter's members by position, so their order here has to follow
// the order there.
template <const SceneDialect& D>
constexpr SceneWriter dialectWriter() {
    using W = DialectWriter<D>;
    return {W::setupFileName,     W::writeSetupHeader, W::writeKolorLine,
            W::frameFileName,     W::writeFrameHeader, W::writeLevelStart,
            W::writeSideElements, W::writeLevelEnd,    W::writeFrameEnd};
}

}  // namespace torvex
