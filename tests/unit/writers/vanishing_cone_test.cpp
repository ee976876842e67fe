// A side whose two corners print alike has a cone of zero length, which the
// ray tracers refuse: it is left out, with Vivid's surface line for it, and
// everything else of the side stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/work_dir_test.h"
#include "writers/output_file.h"
#include "writers/scene_writer.h"

namespace torvex {
namespace {

using testing::readWholeFile;

// Each test writes one side through the scene writer into side.txt, reads the text back and checks
// which elements it holds, for both POV and Vivid output. What decides is how the two corners
// print with six decimals, not whether their doubles are equal. The tests cover sides that
// collapse to one printed point, the cones between layers that must survive this, and the smallest
// gap that still prints.
class VanishingConeTest : public testing::WorkDirTest {
  protected:
    // The element lines of one regular side at level 2.
    std::string sideLines(std::int16_t output, ScenePoint p, ScenePoint q, int layers) {
        // The name is relative while the read goes through dir_, so this works only while dir_ is
        // the current folder.
        openOutput(outputFile, "side.txt");
        sceneWriterFor(output).writeSideElements(outputFile, p, q, 2, layers, false);
        closeOutput(outputFile);
        return readWholeFile(dir_ / "side.txt");
    }
};

TEST_F(VanishingConeTest, ASideThatPrintsAsOnePointKeepsItsSpheresAndLosesItsCone) {
    struct Case {
        const char* name;
        ScenePoint p;
        ScenePoint q;
    };
    // The corners differ as numbers in most rows but not in print: 1.0000001 and 1.0000004 both
    // give 1.000000. In the third row -1e-9 prints as -0.000000 and 1e-9 as 0.000000, so the texts
    // differ by the sign alone and must still count as alike.
    const Case cases[] = {
        {"the same point", {12.5, -3.25}, {12.5, -3.25}},
        {"apart only beyond the sixth decimal", {1.0000001, 2.0}, {1.0000004, 2.0000002}},
        {"zero with and without its sign", {-1e-9, 7.0}, {1e-9, 7.0}},
        {"both coordinates zero, signs crossed", {0.0, -1e-12}, {-0.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pov = sideLines(outputPov, c.p, c.q, 1);
        EXPECT_EQ(pov.find("cone"), std::string::npos) << pov;
        // Searching backwards from position 0 can match only at the very start, so the sphere has
        // to be the first thing written.
        EXPECT_EQ(pov.rfind("         sphere  { < ", 0), 0u) << pov;
        EXPECT_EQ(std::count(pov.begin(), pov.end(), '\n'), 1);

        const std::string vivid = sideLines(outputVivid, c.p, c.q, 1);
        EXPECT_EQ(vivid.find("cone"), std::string::npos) << vivid;
        // Finish2 belongs to the surface line of a cone; without the cone that line has to go too.
        EXPECT_EQ(vivid.find("Finish2"), std::string::npos) << vivid;
        EXPECT_EQ(std::count(vivid.begin(), vivid.end(), '\n'), 2);  // surface, sphere
    }
}

TEST_F(VanishingConeTest, TheConesThatJoinTheLayersStay) {
    const ScenePoint p{40.0, -0.0000001};
    const ScenePoint q{40.0000004, 0.0};
    // These cones run through the depth at one corner, from 0.0 to DPT * 2 for three layers, so
    // they have length even where the side has none.
    EXPECT_EQ(sideLines(outputPov, p, q, 3),
              "         sphere  { < 40.000000, -0.000000, DPT * 0 >, RAD1 pigment { color Kolor2 } "
              "finish { Finish1 } }\n"
              "         sphere  { < 40.000000, -0.000000, DPT * 1 >, RAD1 pigment { color Kolor2 } "
              "finish { Finish1 } }\n"
              "         sphere  { < 40.000000, -0.000000, DPT * 2 >, RAD1 pigment { color Kolor2 } "
              "finish { Finish1 } }\n"
              "         cone    { < 40.000000, -0.000000, 0.0 >, RAD2, < 40.000000, -0.000000, "
              "DPT * 2 >, RAD2 pigment { color Kolor2 } finish { Finish2 } }\n");
    EXPECT_EQ(sideLines(outputVivid, p, q, 2),
              "surf    { diff Kolor2 Finish1 }\n"
              "sphere  { center 40.000000 (DPT * 0) -0.000000 radius RAD1 }\n"
              "surf    { diff Kolor2 Finish1 }\n"
              "sphere  { center 40.000000 (DPT * 1) -0.000000 radius RAD1 }\n"
              "surf    { diff Kolor2 Finish2 }\n"
              "cone    { base 40.000000 0.0 -0.000000 apex 40.000000 (DPT * 1) -0.000000 radius "
              "RAD2}\n");
}

TEST_F(VanishingConeTest, CornersOneMillionthApartKeepTheirCone) {
    const ScenePoint p{1.000001, 0.0};
    const ScenePoint q{1.000002, 0.0};
    for (const std::int16_t output : {outputPov, outputVivid}) {
        const std::string lines = sideLines(output, p, q, 1);
        // The spheres sit at p, so q's 1.000002 can come only from the side's own cone.
        EXPECT_NE(lines.find("1.000002"), std::string::npos) << lines;
        EXPECT_NE(lines.find("cone"), std::string::npos) << lines;
    }
}

}  // namespace
}  // namespace torvex
