#include "support/whole_files.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <vector>

#include "spiral/color_grading.h"
#include "spiral/params.h"
#include "writers/output_file.h"
#include "writers/scene_writer.h"

namespace torvex::testing {

namespace {

// A file that is never opened: what is put into it stays in its buffer.
OutputFile& scratchFile() {
    static OutputFile file = [] {
        OutputFile unopened;
        unopened.buffer = std::make_unique_for_overwrite<char[]>(outputBufferSize);
        return unopened;
    }();
    return file;
}

// What a writer puts into a file, taken from the buffer before anything is
// written anywhere.
template <typename Write>
std::string writtenBy(Write write) {
    OutputFile& file = scratchFile();
    file.used = 0;
    write(file);
    return {file.buffer.get(), file.used};
}

std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::size_t size = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(0, size));
        text.remove_prefix(size);
    }
    return lines;
}

std::string commonPrefix(std::string_view a, std::string_view b) {
    const auto differ = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return {a.begin(), differ.first};
}

// The fixed lines are those the radii do not change; of the others only
// the text before the number is fixed.
std::string setupHeaderProblem(const SceneWriter& writer, std::vector<std::string_view>& lines) {
    const std::string one = writtenBy([&](OutputFile& f) { writer.writeSetupHeader(f, 1.0, 1.0); });
    const std::string two = writtenBy([&](OutputFile& f) { writer.writeSetupHeader(f, 2.0, 2.0); });
    const std::vector<std::string_view> withOne = linesOf(one);
    const std::vector<std::string_view> withTwo = linesOf(two);
    if (lines.size() < withOne.size()) {
        return "the setup lines are cut short";
    }
    for (std::size_t i = 0; i < withOne.size(); ++i) {
        const bool fixed = withOne[i] == withTwo[i];
        const std::string expected =
            fixed ? std::string(withOne[i]) : commonPrefix(withOne[i], withTwo[i]);
        if (fixed ? lines[i] != expected : !lines[i].starts_with(expected)) {
            return "setup line " + std::to_string(i + 1) +
                   " is not the writer's: " + std::string(lines[i]);
        }
    }
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(withOne.size()));
    return {};
}

// Kolor lines in the writer's shape, numbered one after the other as the
// grading numbers them, at least as many as one level has, the last one
// naming a color.
std::string kolorLinesProblem(const SceneWriter& writer, std::vector<std::string_view> lines) {
    const GradingColor color{{}, "X"};
    std::vector<KolorEntry> entries = gradeKolors(2, color, color, color);
    const auto lineOf = [&](const KolorEntry& entry) {
        return writtenBy([&](OutputFile& f) { writer.writeKolorLine(f, entry); });
    };
    const std::string named = lineOf(entries.back());
    entries.back().name = {};
    const std::string unnamed = lineOf(entries.back());
    entries.back().number = entries.front().number;
    const std::string start = commonPrefix(lineOf(entries.back()), unnamed);
    // What a line with a name has where one without ends.
    std::string comment = named.substr(commonPrefix(named, unnamed).size());
    comment.resize(comment.size() - std::string_view("X\n").size());

    // One level has two, as many as the least of the others.
    if (lines.size() < gradeKolors(1, color, color, color).size()) {
        return "too few Kolor lines";
    }
    long expected = entries.front().number;
    for (const std::string_view line : lines) {
        if (!line.starts_with(start) || line.size() <= start.size() ||
            !std::isdigit(static_cast<unsigned char>(line[start.size()]))) {
            return "not a Kolor line: " + std::string(line);
        }
        if (std::stol(std::string(line.substr(start.size()))) != expected++) {
            return "Kolor " + std::to_string(expected - 1) + " is not where it belongs";
        }
    }
    if (lines.back().find(comment) == std::string_view::npos) {
        return "the last Kolor line names no color";
    }
    return {};
}

std::string setupFileProblem(const SceneWriter& writer, const std::string& contents) {
    std::vector<std::string_view> lines = linesOf(contents);
    if (std::string problem = setupHeaderProblem(writer, lines); !problem.empty()) {
        return problem;
    }
    return kolorLinesProblem(writer, lines);
}

// The frame's own header, for the base name and frame number its file name
// holds; a base name may end in digits itself, so each split is tried.
std::optional<std::string> frameHeader(const SceneWriter& writer, std::string_view stem,
                                       const std::string& contents) {
    std::optional<std::string> found;
    std::size_t digits = 0;
    while (digits < stem.size() &&
           std::isdigit(static_cast<unsigned char>(stem[stem.size() - 1 - digits]))) {
        ++digits;
    }
    for (std::size_t count = 3; count <= digits && count <= 6 && !found; ++count) {
        const std::string_view baseName = stem.substr(0, stem.size() - count);
        const int frame = std::stoi(std::string(stem.substr(stem.size() - count)));
        const std::string header =
            writtenBy([&](OutputFile& f) { writer.writeFrameHeader(f, baseName, frame); });
        if (contents.starts_with(header)) {
            found = header;
        }
    }
    return found;
}

bool balancedBraces(std::string_view line) {
    return std::count(line.begin(), line.end(), '{') == std::count(line.begin(), line.end(), '}');
}

// Levels from the writer's level start to its level end, each element line
// closing what it opens, and the writer's frame end last.
std::string frameBodyProblem(const SceneWriter& writer, std::string_view body) {
    const std::string frameEnd = writtenBy(writer.writeFrameEnd);
    if (!body.ends_with(frameEnd)) {
        return "the frame's end is missing";
    }
    body.remove_suffix(frameEnd.size());
    const std::string levelStart = writtenBy(writer.writeLevelStart);
    const std::string levelEnd = writtenBy(writer.writeLevelEnd);
    bool inLevel = levelStart.empty();
    int elements = 0;
    for (const std::string_view line : linesOf(body)) {
        if (!levelStart.empty() && line == levelStart && !inLevel) {
            inLevel = true;
        } else if (!levelEnd.empty() && line == levelEnd && inLevel) {
            inLevel = false;
        } else if (!inLevel || !balancedBraces(line)) {
            return "not an element line: " + std::string(line);
        } else {
            ++elements;
        }
    }
    if (inLevel != levelStart.empty()) {
        return "a level is not closed";
    }
    return elements == 0 ? "no elements" : "";
}

std::string frameFileProblem(const SceneWriter& writer, std::string_view stem,
                             const std::string& contents) {
    const std::optional<std::string> header = frameHeader(writer, stem, contents);
    if (!header) {
        return "no frame header of its own";
    }
    return frameBodyProblem(writer, std::string_view(contents).substr(header->size()));
}

struct Kind {
    std::string_view extension;
    std::int16_t output;
    bool frame;
};
constexpr Kind kinds[] = {
    {".inc", outputPov, false},
    {".pov", outputPov, true},
    {".vo", outputVivid, false},
    {".v", outputVivid, true},
};

}  // namespace

std::string sceneFileProblem(const std::string& name, const std::string& contents) {
    const auto kind = std::find_if(std::begin(kinds), std::end(kinds), [&](const Kind& k) {
        return name.size() > k.extension.size() && name.ends_with(k.extension);
    });
    if (kind == std::end(kinds)) {
        return "not a scene file";
    }
    if (contents.empty() || contents.back() != '\n') {
        return "does not end with a complete line";
    }
    const SceneWriter& writer = sceneWriterFor(kind->output);
    if (!kind->frame) {
        return setupFileProblem(writer, contents);
    }
    const std::string_view stem =
        std::string_view(name).substr(0, name.size() - kind->extension.size());
    return frameFileProblem(writer, stem, contents);
}

}  // namespace torvex::testing
