// The words and texts the menu, the pickers and the information screens share.
#pragma once

#include <array>
#include <string_view>

namespace torvex {

// Entries 0 to 9: "NONE", "X-AXIS", "Y-AXIS", "Z-AXIS", "POV", "VIVID",
// "TEST", "MAKE", "NO", "YES"; 10 to 19: the About lines; 20 to 100: the
// help lines, 27 to a page.
constexpr int optionWordCount = 101;
constexpr int firstAboutLine = 10;
constexpr int aboutLineCount = 10;
constexpr int firstHelpLine = 20;
constexpr int helpLinesPerPage = 27;
constexpr int helpPageCount = 3;

extern const std::array<std::string_view, optionWordCount> optionWords;

// The option words by their place in optionWords.
enum OptionWord : int {
    wordNone = 0,  // then the other rotation words, in RotationAxis order
    wordPov = 4,   // then "VIVID", in OutputFormat order
    wordTest = 6,
    wordMake = 7,
    wordNo = 8,
    wordYes = 9,
};

inline std::string_view wordOfRotation(int rotation) {
    return optionWords[wordNone + rotation];
}
inline std::string_view wordOfOutput(int output) {
    return optionWords[wordPov + output];
}

// Labels of the fifteen menu items, top to bottom.
extern const std::array<std::string_view, 15> itemLabels;

// The program's notices, in its own words.
constexpr std::string_view programTitle = "TORVEX v1.0";
constexpr std::string_view titleNotice = "      Polygon spiral animations for POV-Ray and Vivid";
constexpr std::string_view closingNotice = "happy ray tracing";

}  // namespace torvex
