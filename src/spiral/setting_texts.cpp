/*
 * Translates between the text of a setting and its value in SpiralParams, both ways.
 * findSettingKey picks the row of settingKeys for a name, applySetting checks the text and stores
 * it, and settingText writes the stored value back out. An empty result from applySetting means
 * success; otherwise it is a message and the parameters are unchanged. Unlike setNumberField and
 * setFileName, nothing is cut short or raised to a minimum: a value is taken whole or refused. An
 * unknown color is answered with similar names, found by edit distance.
 */
#include "spiral/setting_texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "colors/color_table.h"
#include "compat/charconv.h"

namespace torvex {

// The last text of a row is what mustBe prints, so it has to agree with numberRule and the checks
// in the apply functions, which do not read their limits from it.
const std::array<SettingKey, 12> settingKeys = {{
    {SettingId::sides, "sides", "N", "a whole number from 3 to 32767"},
    {SettingId::levels, "levels", "N", "a whole number from 1 to 32767"},
    {SettingId::layers, "layers", "N", "a whole number from 1 to 32767"},
    {SettingId::frames, "frames", "N", "a whole number from 1 to 999"},
    {SettingId::sphereRadius, "sphere-radius", "R", "a number from 0 to 99999999999999.99"},
    {SettingId::coneRadius, "cone-radius", "R", "a number from 0 to 99999999999999.99"},
    {SettingId::outerColor, "outer-color", "C", "a color name or number 0 to 125"},
    {SettingId::middleColor, "middle-color", "C", "a color name or number 0 to 125"},
    {SettingId::innerColor, "inner-color", "C", "a color name or number 0 to 125"},
    {SettingId::rotation, "rotation", "AXIS", "none, x, y or z"},
    {SettingId::format, "format", "FORMAT", "pov, vivid or gltf (gltf: torvex make only)"},
    {SettingId::name, "name", "NAME",
     "1 to 4 letters, digits, blanks or . - + ( ) *, not only dots, no blank first or last"},
}};

namespace {

char lowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerCase(x) == lowerCase(y);
           });
}

std::string mustBe(const SettingKey& key) {
    return "must be " + std::string(key.allowed);
}

// Carries the position over by arithmetic, so the ids from sides to coneRadius have to follow each
// other in the order of NumberSetting, without gaps.
NumberSetting numberSettingOf(SettingId id) {
    return static_cast<NumberSetting>(static_cast<int>(id) - static_cast<int>(SettingId::sides) +
                                      sidesSetting);
}

// The field of a count or a radius, of a changeable or a read-only set.
template <typename Params>
auto countField(Params& p, SettingId id) -> decltype(&p.sides) {
    // Only the four count ids may come here, as any other id would end in frames.
    switch (id) {
        case SettingId::sides:
            return &p.sides;
        case SettingId::levels:
            return &p.levels;
        case SettingId::layers:
            return &p.layers;
        default:
            return &p.frames;
    }
}

template <typename Params>
auto radiusField(Params& p, SettingId id) -> decltype(&p.sphereRadius) {
    return id == SettingId::sphereRadius ? &p.sphereRadius : &p.coneRadius;
}

ColorTarget colorTargetOf(SettingId id) {
    switch (id) {
        case SettingId::middleColor:
            return ColorTarget::middle;
        case SettingId::innerColor:
            return ColorTarget::inner;
        default:
            return ColorTarget::outer;
    }
}

// The most a count takes as text.  Frames stop at 999, the most the menu's
// three-digit field takes as digits: frame 1000 of "A" would be named
// A1000.pov, which is frame 000 of "A1".
double largestCountOf(SettingId id) {
    return id == SettingId::frames ? largestThreeDigitFrame : largestCount;
}

std::string applyNumber(SpiralParams& p, const SettingKey& key, std::string_view text) {
    const std::optional<double> value = wholeDecimalNumber(text);
    const NumberRule rule = numberRule(numberSettingOf(key.id));
    if (!value || !(*value >= rule.minimum)) {
        return mustBe(key);
    }
    if (rule.count) {
        // A count may be written with a point or an exponent as long as it is whole: "3.0" and
        // "1e2" pass, "2.5" does not. The upper limit is tested before the cast to 16 bits and
        // also stops infinity, which equals its own trunc.
        if (*value != std::trunc(*value) || *value > largestCountOf(key.id)) {
            return mustBe(key);
        }
        *countField(p, key.id) = static_cast<std::int16_t>(*value);
        return {};
    }
    if (!radiusFits(*value)) {
        return mustBe(key);
    }
    *radiusField(p, key.id) = *value == 0.0 ? 0.0 : *value;
    return {};
}

std::string applyColor(SpiralParams& p, const SettingKey& key, std::string_view text) {
    const int index = findColor(text);
    if (index < 0) {
        const std::string close = closeColorNames(text);
        return "is no color name or number 0 to 125" +
               (close.empty() ? std::string() : "; close names: " + close) +
               "; \"torvex colors\" lists them all";
    }
    setColor(p, colorTargetOf(key.id), index);
    return {};
}

template <std::size_t N>
int findWord(const std::array<std::string_view, N>& words, std::string_view text) {
    for (std::size_t i = 0; i < N; ++i) {
        if (sameIgnoringCase(words[i], text)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The position of a word is the number stored, so the order has to match RotationAxis and
// OutputFormat: "z" is at 3, the value of rotationZ.
constexpr std::array<std::string_view, 4> rotationWords = {"none", "x", "y", "z"};
constexpr std::array<std::string_view, 3> formatWords = {"pov", "vivid", "gltf"};

bool nameCharacter(char c) {
    constexpr std::string_view signs = ". -+()*";
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           signs.find(c) != std::string_view::npos;
}

std::string applyName(SpiralParams& p, const SettingKey& key, std::string_view text) {
    // A name longer than fileNameLimit is refused here, where setFileName would cut it.
    // nameCharacter then narrows the rest to the characters the message lists.
    if (!usableFileName(text) || !std::all_of(text.begin(), text.end(), nameCharacter)) {
        return mustBe(key);
    }
    p.fileName = upperCased(text);
    return {};
}

std::size_t editDistance(std::string_view a, std::string_view b) {
    // One row of the edit-distance table is enough: before round i, row[j] holds the cost of
    // turning the first i - 1 characters of a into the first j of b. At the start that is j
    // insertions.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The value from the round before is overwritten below, yet column j + 1 needs it as
            // its diagonal.
            const std::size_t above = row[j];
            const bool same = lowerCase(a[i - 1]) == lowerCase(b[j - 1]);
            // The three choices are dropping a character of a, inserting one of b, and keeping or
            // replacing one. "rad" against "red" costs 1, for the single replaced letter.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

bool containsIgnoringCase(std::string_view text, std::string_view part) {
    if (part.size() > text.size()) {
        return false;
    }
    for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
        if (sameIgnoringCase(text.substr(at, part.size()), part)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string shortestText(double value) {
    // 32 characters are ample, as the shortest form of a double takes at most 24. The length comes
    // from the end pointer, since to_chars writes no terminator.
    std::array<char, 32> text{};
    const auto end = compat::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return {text.data(), static_cast<std::size_t>(end - text.data())};
}

std::span<const std::string_view> settingWords(SettingId id) {
    switch (id) {
        case SettingId::rotation:
            return rotationWords;
        case SettingId::format:
            return formatWords;
        default:
            return {};
    }
}

const SettingKey* findSettingKey(std::string_view name) {
    // Keys are matched exactly, upper and lower case included, unlike the words and color names
    // given as values.
    const auto key = std::find_if(settingKeys.begin(), settingKeys.end(),
                                  [name](const SettingKey& k) { return k.name == name; });
    return key == settingKeys.end() ? nullptr : &*key;
}

std::string applySetting(SpiralParams& params, const SettingKey& key, std::string_view text) {
    switch (key.id) {
        case SettingId::sides:
        case SettingId::levels:
        case SettingId::layers:
        case SettingId::frames:
        case SettingId::sphereRadius:
        case SettingId::coneRadius:
            return applyNumber(params, key, text);
        case SettingId::outerColor:
        case SettingId::middleColor:
        case SettingId::innerColor:
            return applyColor(params, key, text);
        case SettingId::rotation:
            if (const int axis = findWord(rotationWords, text); axis >= 0) {
                params.rotation = static_cast<std::int16_t>(axis);
                return {};
            }
            return mustBe(key);
        case SettingId::format:
            if (const int format = findWord(formatWords, text); format >= 0) {
                params.output = static_cast<std::int16_t>(format);
                return {};
            }
            return mustBe(key);
        case SettingId::name:
            return applyName(params, key, text);
    }
    // Reached only by an id without a case above.
    return mustBe(key);
}

std::string settingText(const SpiralParams& params, const SettingKey& key) {
    switch (key.id) {
        case SettingId::sides:
        case SettingId::levels:
        case SettingId::layers:
        case SettingId::frames:
            return std::to_string(*countField(params, key.id));
        case SettingId::sphereRadius:
        case SettingId::coneRadius:
            return shortestText(*radiusField(params, key.id));
        case SettingId::outerColor:
            return std::string(ColorTable[static_cast<std::size_t>(params.outerColor)].name);
        case SettingId::middleColor:
            return std::string(ColorTable[static_cast<std::size_t>(params.middleColor)].name);
        case SettingId::innerColor:
            return std::string(ColorTable[static_cast<std::size_t>(params.innerColor)].name);
        case SettingId::rotation:
            // Stored numbers index the word lists directly, so rotation has to be 0 to 3 and
            // output 0 to 2.
            return std::string(rotationWords[static_cast<std::size_t>(params.rotation)]);
        case SettingId::format:
            return std::string(formatWords[static_cast<std::size_t>(params.output)]);
        case SettingId::name:
            return params.fileName;
    }
    return {};
}

int findColor(std::string_view text) {
    int number = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Text that is a number to its last character is taken as an index and no name is tried, so a
    // number out of range gives -1 at once. "12ab" goes on to the name search.
    if (error == std::errc{} && end == text.data() + text.size() && !text.empty()) {
        return number >= 0 && number < colorCount ? number : -1;
    }
    for (int i = 0; i < colorCount; ++i) {
        if (sameIgnoringCase(ColorTable[static_cast<std::size_t>(i)].name, text)) {
            return i;
        }
    }
    return -1;
}

std::string closeColorNames(std::string_view text) {
    struct Candidate {
        std::size_t distance;
        std::string_view name;
    };
    std::vector<Candidate> close;
    // Longer texts may be further off: 5 characters allow 2 edits, 12 allow 4.
    const std::size_t tolerance = std::max<std::size_t>(2, text.size() / 3);
    for (const ColorEntry& entry : ColorTable) {
        const std::size_t distance = editDistance(text, entry.name);
        // A name that contains the text is accepted whatever its distance, which finds long names
        // from a part. Below 3 characters this is left out, since so short a text would match by
        // chance.
        if (distance <= tolerance || (text.size() >= 3 && containsIgnoringCase(entry.name, text))) {
            close.push_back({distance, entry.name});
        }
    }
    // The stable sort keeps the table's order among names of equal distance.
    std::stable_sort(close.begin(), close.end(), [](const Candidate& a, const Candidate& b) {
        return a.distance < b.distance;
    });
    std::string names;
    for (std::size_t i = 0; i < close.size() && i < 4; ++i) {
        names += (i == 0 ? "" : ", ") + std::string(close[i].name);
    }
    return names;
}

}  // namespace torvex
