#include "generator/run_size.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "generator/animation.h"
#include "generator/kolor_entries.h"
#include "spiral/frame_walk.h"
#include "spiral/geometry.h"
#include "spiral/params.h"
#include "writers/output_file.h"
#include "writers/scene_writer.h"

namespace torvex {

namespace {

// An output file that only counts what the writer puts into it.
class CountingFile {
  public:
    CountingFile() {
        file_.buffer = std::make_unique<char[]>(outputBufferSize);
        file_.memory = &text_;
    }
    OutputFile& file() { return file_; }
    // The bytes put in since the last call.
    std::uint64_t take() {
        const std::uint64_t size = text_.size() + file_.used;
        text_.clear();
        file_.used = 0;
        return size;
    }

  private:
    std::string text_;
    OutputFile file_;
};

// The widest a scene coordinate is printed: "-150.000000" with three
// integer digits at the outermost level.
constexpr int widestIntegerDigits = 3;

// Coordinates that print as zero: the side's corners print alike, so its
// cones are left out (sideConeVanishes).
constexpr int zeroDigits = 0;

// A number with that many integer digits, printed at its widest: a sign,
// the digits and the decimals; -0.000000 for zeroDigits.
double widestWith(int integerDigits, double fraction) {
    if (integerDigits == zeroDigits) {
        return -0.0;
    }
    return -(std::pow(10.0, integerDigits) - 1.0 + fraction);
}

// A level's radius is the frame's shrink factor to the level's power;
// rounding moves the corners by far less than this part of it.
constexpr double radiusMargin = 1e-9;

// The first level from which every coordinate is below the bound:
// sceneScale × shrink^level × (1 + margin) < bound.  Conservative: a level
// later than that may be, never earlier.
int firstLevelBelow(double shrink, double bound, int levels) {
    if (!(shrink < 1.0) || !(shrink > 0.0)) {
        return levels;  // no shrinking: every level keeps the outermost's digits
    }
    const double ratio = bound / (sceneScale * (1.0 + radiusMargin));
    if (ratio >= 1.0) {
        return 0;
    }
    const double levelsDown = std::ceil(std::log(ratio) / std::log(shrink)) + 1.0;
    return static_cast<int>(std::clamp(levelsDown, 0.0, static_cast<double>(levels)));
}

// Below these a coordinate prints with two integer digits, with one, and
// as zero ("%.6lf" rounds to millionths).
constexpr double belowThreeDigits = 100.0 - 5e-7;
constexpr double belowTwoDigits = 10.0 - 5e-7;
constexpr double printedAsZero = 4.9e-7;

int decimalDigits(int value) {
    int digits = 1;
    for (; value >= 10; value /= 10) {
        ++digits;
    }
    return digits;
}

// Counts the element lines of a side, formatted once per kind by the
// writer itself.
class SideSizes {
  public:
    SideSizes(const SceneWriter& writer, int layers) : writer_(writer), layers_(layers) {}

    // A side of the level whose coordinates have at most integerDigits
    // digits; any level with as many digits as this one counts the same.
    std::uint64_t bytes(int integerDigits, int level, bool closingSide) {
        const auto key = std::tuple{integerDigits, decimalDigits(level), closingSide};
        if (const auto known = sizes_.find(key); known != sizes_.end()) {
            return known->second;
        }
        // Two corners apart, so that the side's cone is written too.
        const ScenePoint p{widestWith(integerDigits, 0.5), widestWith(integerDigits, 0.5)};
        const ScenePoint q{widestWith(integerDigits, 0.25), widestWith(integerDigits, 0.25)};
        writer_.writeSideElements(counter_.file(), p, q, level, layers_, closingSide);
        return sizes_[key] = counter_.take();
    }

  private:
    const SceneWriter& writer_;
    int layers_;
    CountingFile counter_;
    std::map<std::tuple<int, int, bool>, std::uint64_t> sizes_;
};

// The levels [from, to) of a frame: every coordinate printed with at most
// integerDigits digits, every level number with as many digits.
struct LevelRun {
    int from;
    int to;
    int integerDigits;
};

// The frame's levels cut where the coordinates lose a digit and where the
// level numbers gain one.
std::vector<LevelRun> levelRuns(double shrink, int levels) {
    std::vector<int> cuts = {0, levels};
    const int twoDigits = firstLevelBelow(shrink, belowThreeDigits, levels);
    const int oneDigit = firstLevelBelow(shrink, belowTwoDigits, levels);
    const int zero = firstLevelBelow(shrink, printedAsZero, levels);
    cuts.insert(cuts.end(), {twoDigits, oneDigit, zero});
    for (int power = 10; power < levels; power *= 10) {
        cuts.push_back(power);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::vector<LevelRun> runs;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const int from = cuts[i];
        const int digits = from < twoDigits  ? widestIntegerDigits
                           : from < oneDigit ? 2
                           : from < zero     ? 1
                                             : zeroDigits;
        runs.push_back({from, cuts[i + 1], digits});
    }
    return runs;
}

}  // namespace

RunFileSizes runFileSizes(const SpiralParams& p) {
    const SceneWriter& writer = sceneWriterFor(p.output);
    CountingFile counter;
    OutputFile& file = counter.file();

    RunFileSizes sizes;
    writer.writeSetupHeader(file, p.sphereRadius, p.coneRadius);
    writeKolorEntries(file, writer, p);
    sizes.setup = counter.take();

    writer.writeLevelStart(file);
    writer.writeLevelEnd(file);
    const std::uint64_t levelFrame = counter.take();
    writer.writeFrameEnd(file);
    const std::uint64_t frameEnd = counter.take();

    SideSizes sides(writer, p.layers);
    const double cornerAngle = cornerAngleFor(p.sides);
    sizes.frames.reserve(static_cast<std::size_t>(p.frames));
    forEachFrame(p.frames, p.sides, [&](const FrameAngles& angles) {
        writer.writeFrameHeader(file, p.fileName, angles.frame);
        // The largest frames come near 2^64 bytes.
        using Wide = unsigned __int128;
        Wide bytes = counter.take() + frameEnd;
        bytes += static_cast<Wide>(p.levels) * levelFrame;
        const double shrink = levelStepFor(cornerAngle, angles.twist).shrink;
        for (const LevelRun& run : levelRuns(shrink, p.levels)) {
            const int last = run.to - 1;  // the most digits of the run's level numbers
            const Wide perLevel =
                static_cast<Wide>(p.sides - 1) * sides.bytes(run.integerDigits, last, false) +
                sides.bytes(run.integerDigits, last, true);
            bytes += static_cast<Wide>(run.to - run.from) * perLevel;
        }
        sizes.frames.push_back(static_cast<std::uint64_t>(
            std::min<Wide>(bytes, std::numeric_limits<std::uint64_t>::max())));
        return true;
    });
    return sizes;
}

}  // namespace torvex
