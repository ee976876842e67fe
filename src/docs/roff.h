// Text for the man page's roff: what the tables say, escaped so that
// groff prints it as written, with options bold and placeholders italic
// the way man pages show them.
#pragma once

#include <string>
#include <string_view>

namespace torvex::docs {

// Text that roff prints as it stands: a backslash, a dash (as the minus
// sign a user types) and a dot or quote at a line's start are escaped,
// and a character outside ASCII is named by its code point.
std::string roffText(std::string_view text);

// A paragraph of the tables' text: each sentence (the tables end one with
// two blanks) on a line of its own, and each option named in it bold.
std::string roffParagraph(std::string_view text);

// Command-line words as a synopsis shows them: the literal words and
// options bold, the placeholders (NAME, FILE: words in capitals) italic,
// brackets, bars and commas roman.
std::string roffWords(std::string_view words);

// An option as a tagged paragraph's tag shows it: "--size" bold, then its
// value's name italic.
std::string roffOptionTag(std::string_view name, std::string_view valueName);

// A macro's quoted argument, such as a heading.
std::string roffQuoted(std::string_view text);

}  // namespace torvex::docs
