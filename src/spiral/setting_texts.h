// The settings as texts: the keys a settings file and the command line name
// them by, what each accepts, and each value written back as text.
//
// Unlike the menu, which raises a value below a field's minimum and keeps a
// field whose entry it cannot store, these rules take a text only when it
// says exactly one value the menu can store, and otherwise say what is
// allowed.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "spiral/params.h"

namespace torvex {

enum class SettingId {
    sides,
    levels,
    layers,
    frames,
    sphereRadius,
    coneRadius,
    outerColor,
    middleColor,
    innerColor,
    rotation,
    format,
    name,
};

struct SettingKey {
    SettingId id;
    std::string_view name;       // "sides", "outer-color"
    std::string_view valueName;  // what --help shows after the option: N, R, C, ...
    std::string_view allowed;    // what a value may be
};

extern const std::array<SettingKey, 12> settingKeys;

// The most frames a settings text takes: every frame number then has three
// digits, so no two names' files can meet.
constexpr int largestThreeDigitFrame = 999;

// The words of a key that takes one of a few (rotation, format), in the
// order of the values they stand for; none for any other key.
std::span<const std::string_view> settingWords(SettingId id);

// The key of that name; null for none.
const SettingKey* findSettingKey(std::string_view name);

// Sets the key's value in params from text.  Returns the empty text when
// it was taken, else why not, as the end of a sentence naming the key and
// the text ("must be a whole number from 3 to 32767"); params then stays
// as it was.
std::string applySetting(SpiralParams& params, const SettingKey& key, std::string_view text);

// The value as applySetting takes it back: the same value, exactly.
std::string settingText(const SpiralParams& params, const SettingKey& key);

// The shortest text that reads back as the same double: "2.5", "1e+30".
std::string shortestText(double value);

// A color by its table name, in any case, or by its number.  -1 for none.
int findColor(std::string_view text);

// Up to four table names close to text, best first, for a name not found.
std::string closeColorNames(std::string_view text);

}  // namespace torvex
