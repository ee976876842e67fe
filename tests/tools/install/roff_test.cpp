// The tables' text in roff, as groff must print it, and the release the
// changelog names last.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "docs/changelog.h"
#include "docs/roff.h"

namespace torvex::docs {
namespace {

TEST(Roff, TextPrintsAsWritten) {
    // A dot or quote is guarded with \& only at the start of the text; inside it, as in a.b 'c',
    // both stay bare. Each UTF-8 sequence becomes one escape holding its code point, so the two
    // bytes C3 A9 give \[u00E9].
    const std::pair<std::string, std::string> cases[] = {
        {".hidden", "\\&.hidden"},  // else a request, and the line is gone
        {"'quoted", "\\&'quoted"},
        {"a.b 'c'", "a.b 'c'"},
        {"C:\\path", "C:\\epath"},
        {"--sides 3-5", "\\-\\-sides 3\\-5"},
        {"caf\xC3\xA9 \xE2\x80\x94", "caf\\[u00E9] \\[u2014]"},
    };
    for (const auto& [text, roff] : cases) {
        EXPECT_EQ(roffText(text), roff) << text;
    }
}

TEST(Roff, ParagraphsHaveASentenceALineAndOptionsBold) {
    // The two blanks after the full stop become the line break, and the bold ends with the
    // option's own word.
    EXPECT_EQ(roffParagraph("Reads FILE.  Options given beside --settings win."),
              "Reads FILE.\nOptions given beside \\fB\\-\\-settings\\fR win.\n");
    EXPECT_EQ(roffParagraph("(made when neither --gif nor --mp4, ...)"),
              "(made when neither \\fB\\-\\-gif\\fR nor \\fB\\-\\-mp4\\fR, ...)\n");
    // The split moves .dot to the start of a line, so every output line needs the guard, not just
    // the paragraph's first.
    EXPECT_EQ(roffParagraph("...  .dot"), "\\&...\n\\&.dot\n");
}

TEST(Roff, CommandWordsShowPlaceholdersItalic) {
    // Bold runs on over the blank in "torvex make", and inside the brackets it changes straight to
    // italic for DIR with no \fR between.
    EXPECT_EQ(roffWords("torvex make [SETTINGS] [--dir DIR]"),
              "\\fBtorvex make \\fR[\\fISETTINGS\\fR] [\\fB\\-\\-dir \\fIDIR\\fR]");
    // The font can change within a word: the capitals are italic, the digits and extension bold,
    // the comma roman.
    EXPECT_EQ(roffWords("NAME000.pov, ..."), "\\fINAME\\fB000.pov\\fR, ...");
    EXPECT_EQ(roffOptionTag("--size", "WxH"), "\\fB\\-\\-size\\fR \\fIWxH\\fR");
    EXPECT_EQ(roffQuoted("EXIT \"STATUS\""), "\"EXIT \\(dqSTATUS\\(dq\"");
}

TEST(Changelog, TheLatestEntryGivesVersionAndDate) {
    // The first entry in the text wins, here 1.2 over 1.1, and its trailer's day, month name and
    // year are reordered into 2027-03-02.
    const std::optional<Release> release = latestRelease(
        "torvex (1.2) unstable; urgency=medium\n\n  * Changes.\n\n"
        " -- Maintainer <m@example.org>  Tue, 02 Mar 2027 10:00:00 +0000\n\n"
        "torvex (1.1) unstable; urgency=medium\n\n  * Older.\n\n"
        " -- Maintainer <m@example.org>  Mon, 01 Feb 2027 10:00:00 +0000\n");
    ASSERT_TRUE(release.has_value());
    EXPECT_EQ(release->version, "1.2");
    EXPECT_EQ(release->date, "2027-03-02");
    // In turn: no entry, a version without parentheses, no trailer, and a month name that is not
    // the English abbreviation. Each gives no release at all, not a half-filled one.
    for (const char* broken :
         {"", "torvex 1.2 unstable\n\n -- M <m@example.org>  Tue, 02 Mar 2027 10:00:00 +0000\n",
          "torvex (1.2) unstable\n\n  * No trailer.\n",
          "torvex (1.2) unstable\n\n -- M <m@example.org>  Tue, 02 Mrz 2027 10:00:00 +0000\n"}) {
        EXPECT_FALSE(latestRelease(broken).has_value()) << broken;
    }
}

}  // namespace
}  // namespace torvex::docs
