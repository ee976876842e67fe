// Outside text in a reported line: what would not show as itself is
// escaped, every character that does stays as it is.
#include "base/report_text.h"

#include <gtest/gtest.h>

#include <string>

namespace torvex {
namespace {

using namespace std::string_literals;

TEST(ShownText, EscapesWhatWouldNotShowAsItselfAndKeepsEveryCharacter) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"sides = 5", "sides = 5"},
        {"Grüße, 日本, 😀", "Grüße, 日本, 😀"},     // characters, of any length
        {"a\nb\r\tc\0d"s, "a\\nb\\r\\tc\\x00d"},  // control bytes
        {"\x1b[2J\x7f", "\\x1b[2J\\x7f"},         // a terminal's escape, DEL
        {"\uFEFFsides", "\\xef\\xbb\\xbfsides"},  // the byte-order mark
        {"5\u202E9", "5\\xe2\\x80\\xae9"},        // right-to-left override
        {"a\u0085b", "a\\xc2\\x85b"},             // a C1 control
        {"\xFF\xFE", "\\xff\\xfe"},               // no UTF-8 at all
        {"\xC3", "\\xc3"},                        // a character cut short
        {"\xC0\xAF", "\\xc0\\xaf"},               // an overlong '/'
        {"\xED\xA0\x80", "\\xed\\xa0\\x80"},      // a surrogate
        {"\xE6\x97"
         "x",
         "\\xe6\\x97x"},  // cut short before an ASCII byte
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shownText(c.text), c.shown) << c.shown;
    }
}

}  // namespace
}  // namespace torvex
