/*
 * Builds the expected text of each scene file by running the writers directly, without the menu.
 * expectedMakeFiles copies its parameters into the global spiralParams, writes the setup file and
 * then each frame into a temporary folder, and returns the contents by name. All files go through
 * the one global outputFile, so each is closed before the next is opened and calls must not
 * overlap. On return spiralParams is put back, while the color table stays filled.
 */
#include "reference_scene.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "colors/color_table.h"
#include "generator/color_grading.h"
#include "generator/geometry.h"
#include "writers/output_file.h"
#include "writers/scene_writer.h"

namespace torvex::testing {

namespace fs = std::filesystem;

namespace {

// Writes one file through the writers' output file and reads it back.
template <typename Write>
std::string written(const fs::path& dir, const std::string& name, Write write) {
    const fs::path path = dir / name;
    openOutput(outputFile, path.string());
    write(outputFile);
    // Closed before it is read back, so that no text still held for writing is missed.
    closeOutput(outputFile);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFrame(OutputFile& file, const SceneWriter& writer, const SpiralParams& p, int frame,
                double twist, double axisAngle) {
    // One polygon serves all levels: advanceLevel changes it in place, so each level starts from
    // the one before.
    std::vector<Vector4> corners(static_cast<std::size_t>(p.sides));
    fillOutermostPolygon(corners);
    const LevelStep step = levelStepFor(cornerAngleFor(p.sides), twist);
    const std::int16_t axis = axisFor(p.rotation, p.output);
    const auto scene = [&](const Vector4& corner) {
        // The turn works on a flat copy. Turning the corners themselves would carry the rotation
        // into the next level and add it up.
        Vector4 copy = corner;
        copy.z = 0.0;
        if (axis != noAxis) {
            turnAboutAxis(copy, axis, axisAngle);
        }
        return sceneOf(copy);
    };
    writer.writeFrameHeader(file, frame);
    for (int level = 0; level < p.levels; ++level) {
        writer.writeLevelStart(file);
        for (std::size_t s = 0; s < corners.size(); ++s) {
            // The last side closes the polygon: with 4 sides, s = 3 gives next = 0, which also
            // marks it as the last one for the writer.
            const std::size_t next = (s + 1) % corners.size();
            writer.writeSideElements(file, scene(corners[s]), scene(corners[next]), level, p.layers,
                                     next == 0);
        }
        writer.writeLevelEnd(file);
        advanceLevel(corners, step);
    }
    writer.writeFrameEnd(file);
}

// The sessions fork this process, and a program starts with the parameters
// it finds: whatever the reference sets is put back.
struct ParamsKept {
    SpiralParams saved = spiralParams;
    ~ParamsKept() { spiralParams = saved; }
};

}  // namespace

SpiralParams defaultParams() {
    // Declared before the first change to the global. The return value is copied before this
    // object's destructor puts the old parameters back.
    const ParamsKept kept;
    fillColorTable();
    // The reset comes first because it overwrites the whole struct, the name set below included.
    spiralParams = SpiralParams{};
    setColor(ColorTarget::outer, 81);
    setColor(ColorTarget::inner, 33);
    setColor(ColorTarget::middle, 107);
    spiralParams.fileName = "TRVX";
    return spiralParams;
}

std::map<std::string, std::string> expectedMakeFiles(const SpiralParams& params) {
    const ParamsKept kept;
    fillColorTable();
    spiralParams = params;
    const SpiralParams& p = spiralParams;
    const SceneWriter& writer = sceneWriterFor(p.output);

    std::string pattern = (fs::temp_directory_path() / "torvex-reference-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, so the string has to be writable.
    const fs::path dir = mkdtemp(pattern.data());
    std::map<std::string, std::string> files;
    TextBuffer name{};
    files[std::string(writer.setupFileName(name))] =
        written(dir, std::string(writer.setupFileName(name)), [&](OutputFile& file) {
            writer.writeSetupHeader(file);
            writeKolorEntries(file, writer);
        });

    // All frames together turn the spiral by one corner angle, in radians: 4 sides and 10 frames
    // give 90 / 10 = 9 degrees, about 0.157, a frame. The axis makes a full turn and stays in
    // degrees, 36 a frame here.
    const double twistStep = ((360.0 / p.sides) / p.frames) * (pi / 180.0);
    const double axisStep = 360.0 / p.frames;
    double twist = 0.0;
    double axisAngle = 0.0;
    for (int frame = 0; frame < p.frames; ++frame) {
        const std::string fileName(writer.frameFileName(name, frame));
        files[fileName] = written(dir, fileName, [&](OutputFile& file) {
            writeFrame(file, writer, p, frame, twist, axisAngle);
        });
        // The angles are summed up frame by frame. Computing frame * twistStep could round
        // differently in the last bits and change a digit in the text.
        twist += twistStep;
        axisAngle += axisStep;
    }
    fs::remove_all(dir);
    return files;
}

}  // namespace torvex::testing
