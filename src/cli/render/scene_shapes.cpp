/*
 * Reads setup and frame files line by line into a camera, radii and shapes, and answers geometric
 * questions about single shapes. Parsing is layered: shapeOf calls vector and radius, these call
 * term, and term calls factor; a nullopt from a lower layer makes the whole shape fail.
 * readSetupShapes collects declared names in a table, and readFrameShapes builds its own table
 * from that result, so the setup file has to be read first. contains and farthestAlong need just a
 * Shape and touch no file.
 */
#include "cli/render/scene_shapes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>

#include "cli/trimmed.h"

namespace torvex::cli {

namespace {

using Names = std::map<std::string, double, std::less<>>;

// A name wins over a number. A number has to fill the whole trimmed text, so "1.5" is read but
// "1.5x" and empty text are not.
std::optional<double> factor(std::string_view text, const Names& names) {
    text = trimmed(text);
    if (const auto named = names.find(text); named != names.end()) {
        return named->second;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Numbers and names joined by "*" and "/", left to right: "DPT * 3", "4/3".
std::optional<double> term(std::string_view text, const Names& names) {
    const std::size_t sign = text.find_first_of("*/");
    std::optional<double> value = factor(text.substr(0, sign), names);
    // Works strictly left to right: "12/4*2" gives 3, then 6. After the last sign next is npos,
    // and the oversized count makes substr take everything up to the end.
    for (std::size_t at = sign; value && at != std::string_view::npos;) {
        const char op = text[at];
        const std::size_t next = text.find_first_of("*/", at + 1);
        const std::optional<double> right = factor(text.substr(at + 1, next - at - 1), names);
        if (!right) {
            return std::nullopt;
        }
        value = op == '*' ? *value * *right : *value / *right;
        at = next;
    }
    return value;
}

// "< x, y, z >" at the start of text; the rest after it in rest.
std::optional<Point3> vector(std::string_view text, const Names& names, std::string_view& rest) {
    // text is a copy of the view, so a caller may pass the same variable as text and as rest. On
    // failure rest keeps its old value.
    text = trimmed(text);
    const std::size_t close = text.find('>');
    if (!text.starts_with('<') || close == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view inside = text.substr(1, close - 1);
    std::array<double, 3> parts{};
    for (double& part : parts) {
        const std::size_t comma = inside.find(',');
        const std::optional<double> value = term(inside.substr(0, comma), names);
        if (!value) {
            return std::nullopt;
        }
        part = *value;
        // When the commas run out, inside becomes empty and the next part fails in factor, so a
        // vector with fewer than three parts is refused.
        inside = comma == std::string_view::npos ? std::string_view{} : inside.substr(comma + 1);
    }
    rest = text.substr(close + 1);
    return Point3{parts[0], parts[1], parts[2]};
}

// ", RAD1 pigment ...": the radius after the comma.
std::optional<double> radius(std::string_view text, const Names& names, std::string_view& rest) {
    text = trimmed(text);
    if (!text.starts_with(',')) {
        return std::nullopt;
    }
    text = trimmed(text.substr(1));
    // The radius ends at the first blank or comma, so it is one word: a product has to be written
    // without blanks. rest keeps the delimiter, because shapeOf looks for the comma before a
    // cone's second point.
    const std::size_t end = text.find_first_of(" ,");
    rest = end == std::string_view::npos ? std::string_view{} : text.substr(end);
    return term(text.substr(0, end), names);
}

// "sphere { < ... >, RAD1 ..." or "cone { < ... >, RAD2, < ... >, RAD2 ...".
std::optional<Shape> shapeOf(std::string_view line, const Names& names) {
    // The caller has already checked that the line starts with one of the two words; 6 and 4 are
    // their lengths.
    const bool sphere = line.starts_with("sphere");
    std::string_view rest = trimmed(line.substr(sphere ? 6 : 4));
    if (!rest.starts_with('{')) {
        return std::nullopt;
    }
    Shape shape;
    shape.kind = sphere ? Shape::Kind::sphere : Shape::Kind::cone;
    const std::optional<Point3> from = vector(rest.substr(1), names, rest);
    const std::optional<double> size = from ? radius(rest, names, rest) : std::nullopt;
    if (!size) {
        return std::nullopt;
    }
    shape.from = *from;
    shape.radius = *size;
    // A sphere is complete here and its to stays at the origin. For a cone just the second point
    // is read; its second radius is not looked at, as the first stands for both ends.
    if (!sphere) {
        rest = trimmed(rest);
        const std::optional<Point3> to =
            rest.starts_with(',') ? vector(rest.substr(1), names, rest) : std::nullopt;
        if (!to) {
            return std::nullopt;
        }
        shape.to = *to;
    }
    return shape;
}

// "#declare RAD1 = 1.000000"
void readDeclaration(std::string_view line, Names& names) {
    line = trimmed(line.substr(8));
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return;
    }
    // The value goes through factor, not term, so a number or an already declared name is stored
    // and a product is not. A declaration that cannot be read is passed over; readSetupShapes
    // reports it if the name is one it needs.
    if (const std::optional<double> value = factor(line.substr(equals + 1), names)) {
        names.emplace(trimmed(line.substr(0, equals)), *value);
    }
}

double dot(const Point3& a, const Point3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Point3 minus(const Point3& a, const Point3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double length(const Point3& a) {
    return std::sqrt(dot(a, a));
}

// The camera's lines by their first word, their values as vectors.
struct CameraLines {
    std::map<std::string, Point3, std::less<>> vectors;
    bool inside = false;
};

void readCameraLine(std::string_view line, const Names& names, CameraLines& camera) {
    const std::size_t blank = line.find_first_of(" \t");
    const std::string_view word = line.substr(0, blank);
    const std::string_view value =
        blank == std::string_view::npos ? std::string_view{} : trimmed(line.substr(blank));
    std::string_view rest;
    // "y" alone is POV-Ray's name for the unit vector along y, as in "sky y". A line in neither
    // form adds no entry, and cameraOf gives nothing if that word was one it needs.
    if (value == "y") {
        camera.vectors.emplace(word, Point3{0.0, 1.0, 0.0});
    } else if (const std::optional<Point3> point = vector(value, names, rest)) {
        camera.vectors.emplace(word, *point);
    }
}

// The camera when it is of the form the render can move.
std::optional<SceneCamera> cameraOf(const CameraLines& lines) {
    const auto get = [&lines](std::string_view word) -> std::optional<Point3> {
        const auto found = lines.vectors.find(word);
        return found == lines.vectors.end() ? std::nullopt : std::optional(found->second);
    };
    const auto location = get("location");
    const auto lookAt = get("look_at");
    const auto direction = get("direction");
    const auto right = get("right");
    const auto up = get("up");
    const auto sky = get("sky");
    if (!location || !lookAt || !direction || !right || !up || !sky) {
        return std::nullopt;
    }
    // The comparisons with zero are exact: a camera even slightly off the axis is turned down. The
    // view has to go towards greater z.
    const bool onAxis = location->x == 0.0 && location->y == 0.0 && lookAt->x == 0.0 &&
                        lookAt->y == 0.0 && lookAt->z > location->z;
    const bool upright = direction->x == 0.0 && direction->y == 0.0 && direction->z > 0.0 &&
                         right->y == 0.0 && right->z == 0.0 && right->x > 0.0 && up->x == 0.0 &&
                         up->z == 0.0 && up->y > 0.0 && sky->x == 0.0 && sky->z == 0.0 &&
                         sky->y > 0.0;
    if (!onAxis || !upright) {
        return std::nullopt;
    }
    // The checks above leave one nonzero, positive component in each of these vectors, so that
    // component is the length: a direction of <0, 0, 1.5> gives 1.5.
    return SceneCamera{*location, *lookAt, direction->z, right->x, up->y};
}

}  // namespace

std::optional<Point3> cameraLocation(const std::string& file) {
    std::ifstream in(file);
    std::optional<Point3> location;
    bool inside = false;
    const Names none;
    for (std::string text; std::getline(in, text);) {
        const std::string_view line = trimmed(text);
        if (line.starts_with("camera")) {
            inside = true;
        } else if (inside && line.starts_with('}')) {
            inside = false;
        } else if (inside && line.starts_with("location")) {
            std::string_view rest;
            // Each location line replaces the one before, so the last one counts, and an
            // unreadable last one gives nothing. The name table is empty, so the coordinates have
            // to be numbers.
            location = vector(line.substr(8), none, rest);
        }
    }
    return location;
}

std::string readSetupShapes(const std::string& setupFile, SetupShapes& shapes) {
    std::ifstream in(setupFile);
    if (!in) {
        return "cannot read " + setupFile;
    }
    Names names;
    CameraLines camera;
    for (std::string text; std::getline(in, text);) {
        const std::string_view line = trimmed(text);
        if (line.starts_with("camera")) {
            camera.inside = true;
        } else if (camera.inside && line.starts_with('}')) {
            // The test for being inside the camera comes before the one for "#declare", so its
            // lines go to readCameraLine alone. Names are looked up during this single pass and
            // have to be declared above the camera that uses them.
            camera.inside = false;
        } else if (camera.inside) {
            readCameraLine(line, names, camera);
        } else if (line.starts_with("#declare")) {
            readDeclaration(line, names);
        }
    }
    for (const char* name : {"RAD1", "RAD2", "DPT"}) {
        if (!names.contains(name)) {
            return setupFile + " declares no " + name;
        }
    }
    // shapes is written only once the three names are found, so a failed read leaves it as it was.
    // A camera of another form is no failure: the field is just empty.
    shapes = {cameraOf(camera), names.at("RAD1"), names.at("RAD2"), names.at("DPT")};
    return {};
}

std::string readFrameShapes(const std::string& frameFile, const SetupShapes& setup,
                            const std::function<void(const Shape&)>& take) {
    std::ifstream in(frameFile);
    if (!in) {
        return "cannot read " + frameFile;
    }
    const Names names = {
        {"RAD1", setup.sphereRadius}, {"RAD2", setup.coneRadius}, {"DPT", setup.layerDepth}};
    long number = 0;
    for (std::string text; std::getline(in, text);) {
        // Counts skipped lines too, so the number in the message is the line's place in the file,
        // from 1.
        ++number;
        const std::string_view line = trimmed(text);
        if (!line.starts_with("sphere") && !line.starts_with("cone")) {
            continue;
        }
        const std::optional<Shape> shape = shapeOf(line, names);
        if (!shape) {
            return frameFile + ":" + std::to_string(number) + " is no sphere or cone it can read";
        }
        // Shapes are handed over as they are read, so take has already seen those above a line
        // that then fails.
        take(*shape);
    }
    return {};
}

bool contains(const Shape& shape, const Point3& point) {
    const Point3 offset = minus(point, shape.from);
    if (shape.kind == Shape::Kind::sphere) {
        return dot(offset, offset) < shape.radius * shape.radius;
    }
    const Point3 axis = minus(shape.to, shape.from);
    const double axisSquared = dot(axis, axis);
    // Without length there is no inside, and the division below would be by zero.
    if (axisSquared == 0.0) {
        return false;
    }
    const double along = dot(offset, axis);
    // along is the distance along the axis times the axis length, so the two caps lie at 0 and
    // axisSquared.
    if (along <= 0.0 || along >= axisSquared) {
        return false;
    }
    // Pythagoras without a square root: for the axis (0, 0, 2) and the offset (1, 0, 1), along is
    // 2 and the squared distance is 2 - 4/4 = 1.
    const double fromAxisSquared = dot(offset, offset) - along * along / axisSquared;
    return fromAxisSquared < shape.radius * shape.radius;
}

double farthestAlong(const Shape& shape, const Point3& a) {
    if (shape.kind == Shape::Kind::sphere) {
        return dot(a, shape.from) + shape.radius * length(a);
    }
    // A closed cylinder: the farther end's centre, then the rim of its cap
    // reaches out by the radius times the part of a across the axis.
    const Point3 axis = minus(shape.to, shape.from);
    const double axisLength = length(axis);
    // With a = (3, 0, 4) and an axis from the origin to (0, 0, 2), the part along the axis is 4
    // and across is sqrt(25 - 16) = 3; radius 1 then gives 8 + 3 = 11. The max keeps rounding from
    // putting a negative number under the root, and an axis of no length, which has no direction,
    // counts all of a as across.
    const double across =
        axisLength == 0.0
            ? length(a)
            : std::sqrt(std::max(0.0, dot(a, a) - std::pow(dot(a, axis) / axisLength, 2)));
    return std::max(dot(a, shape.from), dot(a, shape.to)) + shape.radius * across;
}

}  // namespace torvex::cli
