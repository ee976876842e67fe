/*
 * Grades the outer, middle and inner colors over the run's levels and prints each entry through
 * the scene writer. The size estimate calls it with a counting file.
 */
#include "generator/kolor_entries.h"

#include <vector>

#include "colors/color_table.h"
#include "spiral/color_grading.h"
#include "spiral/params.h"
#include "writers/scene_writer.h"

namespace torvex {

void writeKolorEntries(OutputFile& file, const SceneWriter& writer, const SpiralParams& p) {
    // The RGB value comes from the settings; the table supplies only the name.
    const auto color = [](std::int16_t index, const Rgbf& rgbf) {
        return GradingColor{rgbf, ColorTable[static_cast<std::size_t>(index)].name};
    };
    const std::vector<KolorEntry> entries =
        gradeKolors(p.levels, color(p.outerColor, p.outerRgbf), color(p.middleColor, p.middleRgbf),
                    color(p.innerColor, p.innerRgbf));
    for (const KolorEntry& entry : entries) {
        writer.writeKolorLine(file, entry);
    }
}

}  // namespace torvex
