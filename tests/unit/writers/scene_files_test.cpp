/*
 * Writes complete scenes for the two output formats into a work folder and checks the files. Each
 * run gives one setup file, with radii and colors, and one file per frame that includes it. Whole
 * files are compared with golden copies, while the checks on single lines and on line counts state
 * the rules behind them: how many objects a polygon needs, how the closing side differs, where
 * depth appears. Line numbers in the tests count from 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "golden.h"
#include "support/reference_scene.h"
#include "support/work_dir_test.h"
#include "writers/output_file.h"
#include "writers/scene_writer.h"

namespace torvex {
namespace {

using testing::matchesGolden;
using testing::readWholeFile;

// Splits at line ends and drops them: "a\nb\n" gives "a" and "b". A rest without a line end is not
// returned but reported as a failure; an empty text gives no lines and no failure.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "the last line has no line end";
    return lines;
}

// A line shorter than the prefix is simply no match, since compare stops at the end of the line.
bool startsWith(const std::string& line, std::string_view prefix) {
    return line.compare(0, prefix.size(), prefix) == 0;
}

bool contains(const std::string& line, std::string_view part) {
    return line.find(part) != std::string::npos;
}

// Counts lines, not occurrences: a line that holds the part twice counts once.
int countLines(const std::vector<std::string>& lines, std::string_view part) {
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [part](const std::string& l) { return contains(l, part); }));
}

class SceneFilesTest : public testing::WorkDirTest {
  protected:
    std::string file(const std::string& name) const { return readWholeFile(dir_ / name); }

    // googletest builds a new fixture for each test, so changes to these parameters do not reach
    // the next one.
    SpiralParams p = testing::defaultParams();
};

TEST_F(SceneFilesTest, PovDefaultRun) {
    testing::writeSceneFiles(p);
    std::vector<std::string> expectedFiles = {"TRVX.inc"};
    // The setup file stands first because '.' sorts before '0'.
    for (int f = 0; f < 10; ++f) {
        expectedFiles.push_back("TRVX00" + std::to_string(f) + ".pov");
    }
    EXPECT_EQ(files(), expectedFiles);

    const std::string setup = file("TRVX.inc");
    EXPECT_TRUE(matchesGolden("pov-default-TRVX.inc", setup));
    const auto setupLines = linesOf(setup);
    // 45 fixed lines are followed by one color line per level, so Kolor0 is at index 45.
    ASSERT_EQ(setupLines.size(), 45u + 3u);
    EXPECT_EQ(setupLines[38], "#declare RAD1 = 1.000000");
    EXPECT_EQ(setupLines[40], "#declare RAD2 = 1.000000");
    EXPECT_EQ(setupLines[45],
              "#declare Kolor0 = color rgb < 0.498039, 1.000000, 0.000000 > // MediumSpringGreen");
    EXPECT_EQ(setupLines[46],
              "#declare Kolor1 = color rgb < 0.556863, 0.419608, 0.137255 > // Sienna");
    EXPECT_EQ(setupLines[47],
              "#declare Kolor2 = color rgb < 0.556863, 0.137255, 0.137255 > // Firebrick");

    EXPECT_TRUE(matchesGolden("pov-default-TRVX000.pov", file("TRVX000.pov")));
    const std::string frame1 = file("TRVX001.pov");
    EXPECT_TRUE(matchesGolden("pov-default-TRVX001.pov", frame1));
    for (const auto& name : expectedFiles) {
        if (name != "TRVX.inc") {
            // Five opening lines, three levels of eight lines and two closing braces make 31. A
            // level has its own two braces and, for each of three sides, a sphere and a cone.
            EXPECT_EQ(linesOf(file(name)).size(), 31u) << name;
        }
    }
    const auto lines = linesOf(frame1);
    EXPECT_EQ(lines[0], "// TRVX001.pov");
    EXPECT_EQ(lines[1], "#include \"TRVX.inc\"");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "object {");
    EXPECT_EQ(lines[4], "   union {");
    EXPECT_EQ(lines[5], "      union {");
    // The corner lies 150 from the origin: 129.903811 squared plus 75 squared is 22500.
    EXPECT_EQ(lines[6],
              "         sphere  { < 129.903811, -75.000000, 0.0 >, RAD1 pigment { color Kolor0 } "
              "finish { Finish1 } }");
    // The closing side: one blank less before the brace.
    EXPECT_TRUE(startsWith(lines[10], "         sphere { < "));
    EXPECT_TRUE(startsWith(lines[11], "         cone   { < "));
    EXPECT_TRUE(startsWith(lines[9], "         cone    { < "));
    EXPECT_EQ(lines[12], "      }");
    EXPECT_EQ(lines[13], "      union {");
    EXPECT_TRUE(startsWith(lines[14],
                           "         sphere  { < 83.295939, -75.000000, 0.0 >, RAD1 "
                           "pigment { color Kolor1 }"));
    EXPECT_EQ(lines[29], "   }");
    EXPECT_EQ(lines[30], "}");
    // With a single layer the depth is written as 0.0, so DPT has no place in the frame.
    EXPECT_EQ(countLines(lines, "DPT"), 0);
}

TEST_F(SceneFilesTest, PovLayersAndTilt) {
    p.sides = 4;
    p.levels = 2;
    p.layers = 3;
    p.frames = 4;
    p.rotation = rotationX;
    p.sphereRadius = 0.0;
    p.coneRadius = 2.5;
    p.fileName = "A";
    testing::writeSceneFiles(p);
    const auto setup = linesOf(file("A.inc"));
    EXPECT_EQ(setup[38], "#declare RAD1 = 0.000000");
    EXPECT_EQ(setup[40], "#declare RAD2 = 2.500000");

    // Four frames divide the full turn into steps of 90 degrees.
    const std::string frame1 = file("A001.pov");  // tilted by 90 degrees
    EXPECT_TRUE(matchesGolden("pov-layers-A001.pov", frame1));
    const auto lines = linesOf(frame1);
    EXPECT_EQ(lines[1], "#include \"A.inc\"");
    // The tilt turns two sides of the outer square edge-on: each prints as
    // one point and keeps its spheres and connecting cone but loses its
    // three layer cones.
    EXPECT_EQ(lines.size(), 5u + 2u * (2u + 4u * (2u * 3u + 1u)) + 2u - 2u * 3u);
    for (int d = 0; d < 3; ++d) {
        EXPECT_GT(countLines(lines, "DPT * " + std::to_string(d)), 0) << d;
    }
    // One connecting cone per corner, from depth 0 to the last layer.
    EXPECT_EQ(countLines(lines, " 0.0 >, RAD2, < "), 2 * 4);
    // Eight layer cones and eight connecting cones would end at the last depth; the two edge-on
    // sides lack their layer cone there, which leaves 14.
    EXPECT_EQ(countLines(lines, "DPT * 2 >, RAD2 pigment"), 2 * 4 * 2 - 2);
}

TEST_F(SceneFilesTest, VividDefaultRun) {
    p.output = outputVivid;
    testing::writeSceneFiles(p);
    const std::string setup = file("TRVX.vo");
    EXPECT_TRUE(matchesGolden("vivid-default-TRVX.vo", setup));
    const auto setupLines = linesOf(setup);
    ASSERT_EQ(setupLines.size(), 35u + 3u);
    // A blank follows the backslash, and it belongs to the expected text.
    EXPECT_EQ(setupLines[17], "#define Finish1         \\ ");
    EXPECT_EQ(setupLines[28], "#define RAD1 1.000000");
    EXPECT_EQ(setupLines[35], "#define Kolor0 (0.498039 1.000000 0.000000) // MediumSpringGreen");
    EXPECT_EQ(setupLines[37], "#define Kolor2 (0.556863 0.137255 0.137255) // Firebrick");

    const std::string frame1 = file("TRVX001.v");
    EXPECT_TRUE(matchesGolden("vivid-default-TRVX001.v", frame1));
    const auto lines = linesOf(frame1);
    // Three opening lines, then three levels of three sides with four lines each: surface, sphere,
    // surface, cone.
    ASSERT_EQ(lines.size(), 39u);
    EXPECT_EQ(lines[0], "// TRVX001.v");
    EXPECT_EQ(lines[1], "#include TRVX.vo");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "surf    { diff Kolor0 Finish1 }");
    // The same corner as in the POV frame, but with the depth as second coordinate instead of
    // third.
    EXPECT_EQ(lines[4], "sphere  { center 129.903811 0.0 -75.000000 radius RAD1 }");
    EXPECT_EQ(lines[5], "surf    { diff Kolor0 Finish2 }");
    EXPECT_TRUE(startsWith(lines[6], "cone    { base 129.903811 0.0 -75.000000 apex "));
    // Two sides of four lines come before it: 3 + 2 × 4 = 11.
    EXPECT_EQ(lines[11], "surf   { diff Kolor0 Finish1 }");  // the closing side
    EXPECT_TRUE(startsWith(lines[12], "sphere { center "));
    EXPECT_TRUE(startsWith(lines[14], "cone   { base "));
    EXPECT_EQ(lines[16], "sphere  { center 83.295939 0.0 -75.000000 radius RAD1 }");
    EXPECT_EQ(countLines(lines, "DPT"), 0);
    // Ten frames and the setup file.
    EXPECT_EQ(files().size(), 11u);
}

// Vivid separates numbers by blanks: the layer cones of the closing side
// have their own format, but no comma either.
TEST_F(SceneFilesTest, VividLayersSeparateNumbersByBlanksOnly) {
    p.output = outputVivid;
    p.levels = 2;
    p.layers = 3;
    p.frames = 2;
    testing::writeSceneFiles(p);
    const std::string frame0 = file("TRVX000.v");
    EXPECT_TRUE(matchesGolden("vivid-layers-TRVX000.v", frame0));
    EXPECT_EQ(frame0.find(','), std::string::npos);
    const auto lines = linesOf(frame0);
    // Three opening lines and two levels of three sides with 14 lines each.
    ASSERT_EQ(lines.size(), 87u);
    int closingLayerCones = 0;
    for (std::size_t i = 3; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const bool closingSide = (i - 3) / 14 % 3 == 2;
        // A connecting cone starts at depth 0.0 and is left out here; a layer cone has both ends
        // at the same DPT multiple.
        if (startsWith(line, "cone") && contains(line, "(DPT * ") && !contains(line, " 0.0 ")) {
            EXPECT_EQ(startsWith(line, "cone   { base "), closingSide) << line;
            closingLayerCones += closingSide;
        }
        if (startsWith(line, "cone") && contains(line, " 0.0 ")) {  // connecting cone
            EXPECT_TRUE(contains(line, closingSide ? "radius RAD2 }" : "radius RAD2}")) << line;
            EXPECT_TRUE(contains(line, "(DPT * 2)")) << line;
        }
    }
    // Without this count the test would also pass if no line had matched the condition above.
    EXPECT_EQ(closingLayerCones, 2 * 3);  // two levels, three layers
}

// The Kolor lines of the setup file for 1, 2, 3, 4 and 6 levels.
std::string kolorLines(std::int16_t output, std::size_t fixedLines) {
    std::string all;
    SpiralParams p = testing::defaultParams();
    for (const std::int16_t levels : {1, 2, 3, 4, 6}) {
        p.output = output;
        p.levels = levels;
        // The file is written to the current folder and read back by its bare name, so callers
        // need the work folder of the fixture. Each round replaces the file of the one before.
        testing::writeSetupFile(p);
        const auto lines = linesOf(readWholeFile(output == outputPov ? "TRVX.inc" : "TRVX.vo"));
        // A single level still gets two color lines; otherwise there is one for each level.
        EXPECT_EQ(lines.size(), fixedLines + (levels == 1 ? 2 : levels));
        all += "levels " + std::to_string(levels) + ":\n";
        for (std::size_t i = fixedLines; i < lines.size(); ++i) {
            all += lines[i] + "\n";
        }
    }
    return all;
}

TEST_F(SceneFilesTest, PovKolorLines) {
    const std::string lines = kolorLines(outputPov, 45);
    EXPECT_TRUE(matchesGolden("pov-kolor-lines", lines));
    // This color is halfway between MediumSpringGreen and Sienna: (0.498039 + 0.556863) / 2 =
    // 0.527451. Mixed colors carry no name, and the line end is part of the match because Kolor1
    // ends right after the bracket while Kolor2 has a blank there.
    EXPECT_TRUE(contains(lines, "#declare Kolor1 = color rgb < 0.527451, 0.709804, 0.068627 >\n"));
    EXPECT_TRUE(contains(lines, "#declare Kolor2 = color rgb < 0.556863, 0.278431, 0.137255 > \n"));
    EXPECT_TRUE(contains(
        lines, "#declare Kolor3 = color rgb < 0.556863, 0.137255, 0.137255 > // Firebrick\n"));
}

TEST_F(SceneFilesTest, VividKolorLines) {
    const std::string lines = kolorLines(outputVivid, 35);
    EXPECT_TRUE(matchesGolden("vivid-kolor-lines", lines));
    // Here both mixed colors end in a blank, unlike Kolor1 in the POV file.
    EXPECT_TRUE(contains(lines, "#define Kolor1 (0.527451 0.709804 0.068627) \n"));
    EXPECT_TRUE(contains(lines, "#define Kolor2 (0.556863 0.278431 0.137255) \n"));
    // One third of the way from MediumSpringGreen to Sienna: 1 - 0.580392 / 3 = 0.806536.
    EXPECT_TRUE(contains(lines, "#define Kolor1 (0.517647 0.806536 0.045752) \n"));
}

TEST_F(SceneFilesTest, FrameNamesHaveThreeDigitsAndTheCommentRepeatsThem) {
    struct Case {
        int frame;
        std::string_view pov;
        std::string_view vivid;
    };
    // Three digits are a minimum, not a limit: 1000 takes four and 32766 five, and nothing is cut
    // off.
    const Case cases[] = {
        {0, "TRVX000.pov", "TRVX000.v"},      {9, "TRVX009.pov", "TRVX009.v"},
        {10, "TRVX010.pov", "TRVX010.v"},     {99, "TRVX099.pov", "TRVX099.v"},
        {100, "TRVX100.pov", "TRVX100.v"},    {999, "TRVX999.pov", "TRVX999.v"},
        {1000, "TRVX1000.pov", "TRVX1000.v"}, {32766, "TRVX32766.pov", "TRVX32766.v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        for (const std::int16_t output : {outputPov, outputVivid}) {
            const SceneWriter& writer = sceneWriterFor(output);
            const std::string_view expected = output == outputPov ? c.pov : c.vivid;
            TextBuffer name;
            // The filler makes sure that the zero found behind the name was written by the call
            // and was not there before.
            name.fill('#');
            const std::string_view written = writer.frameFileName(name, "TRVX", c.frame);
            EXPECT_EQ(written, expected);
            EXPECT_EQ(name[expected.size()], '\0');
            openOutput(outputFile, written);
            writer.writeFrameHeader(outputFile, "TRVX", c.frame);
            closeOutput(outputFile);
            // The header comment has to name the very file it stands in, beyond three digits too.
            EXPECT_EQ(linesOf(file(std::string(expected)))[0], "// " + std::string(expected));
        }
    }
    TextBuffer name;
    EXPECT_EQ(sceneWriterFor(outputPov).setupFileName(name, "TRVX"), "TRVX.inc");
    EXPECT_EQ(sceneWriterFor(outputVivid).setupFileName(name, "TRVX"), "TRVX.vo");
}

}  // namespace
}  // namespace torvex
