/*
 * Turns plain UTF-8 text into roff source in the forms a man page needs: running text, command
 * lines, option tags and quoted macro arguments. All of them pass their text through escaped,
 * which replaces the characters roff would act on and has to be told whether the text begins a
 * source line. roffParagraph sets option names in bold and leaves the rest roman, while roffWords
 * picks a font for each piece of a command line. Apart from roffParagraph, they add no final
 * newline.
 */
#include "docs/roff.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace torvex::docs {

namespace {

enum class Font { roman, bold, italic };

std::string_view fontEscape(Font font) {
    switch (font) {
        case Font::bold:
            return "\\fB";
        case Font::italic:
            return "\\fI";
        case Font::roman:
            break;
    }
    return "\\fR";
}

// The code point of the UTF-8 sequence at text[at], and its length; a
// byte that starts no sequence stands for itself, as in Latin-1.
std::pair<unsigned, std::size_t> codePointAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned first = byte(at);
    const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    // A sequence cut off by the end of text counts as one byte, which keeps the reads below in
    // range.
    if (length == 1 || at + length > text.size()) {
        return {first, 1};
    }
    // The mask drops the length bits. For C3 A9 the length is 2, 0xC3 & 0x1F leaves 3, and 3 << 6
    // | 0x29 gives 0xE9.
    unsigned code = first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return {first, 1};
        }
        code = code << 6 | (byte(at + i) & 0x3F);
    }
    return {code, length};
}

bool isCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

bool isOptionCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

// Where an option's name ends in word, which starts with one ("--fit,").
std::size_t optionEnd(std::string_view word) {
    // Starts past the two dashes, so word must have passed startsOption. For "--sides=6" the end
    // is 7, which keeps =6 out of the bold part.
    std::size_t end = 2;
    while (end < word.size() && isOptionCharacter(word[end])) {
        ++end;
    }
    return end;
}

bool startsOption(std::string_view word) {
    return word.size() > 2 && word.starts_with("--") && word[2] >= 'a' && word[2] <= 'z';
}

// text escaped for roff; lineStart: whether it starts a line.
std::string escaped(std::string_view text, bool lineStart) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        // roff reads a line that begins with a period or an apostrophe as a request; the
        // zero-width \& in front makes it text.
        if (lineStart && (c == '.' || c == '\'')) {
            out += "\\&";
        }
        lineStart = c == '\n';
        if (static_cast<unsigned char>(c) >= 0x80) {
            const auto [code, length] = codePointAt(text, at);
            // A four-byte sequence gives at most six hex digits, as in \[u1FFFFF]: 10 characters
            // and the terminator.
            char name[16];
            std::snprintf(name, sizeof name, "\\[u%04X]", code);
            out += name;
            at += length;
            continue;
        }
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            // A bare - is a hyphen to roff and may be printed as a different character from the
            // one typed in an option; \- is the minus sign.
            out += "\\-";
        } else {
            out += c;
        }
        ++at;
    }
    return out;
}

// One word of a paragraph, its leading brackets or quotes kept roman and
// an option after them bold.
std::string paragraphWord(std::string_view word, bool lineStart) {
    const std::size_t start = word.find_first_not_of("(\"");
    if (start == std::string_view::npos || !startsOption(word.substr(start))) {
        return escaped(word, lineStart);
    }
    // "(--sides=6)." splits into a roman "(", a bold "--sides" and a roman "=6).".
    const std::size_t end = start + optionEnd(word.substr(start));
    return escaped(word.substr(0, start), lineStart) + "\\fB" +
           escaped(word.substr(start, end - start), false) + "\\fR" +
           escaped(word.substr(end), false);
}

// The font a piece of a command-line word is shown in: placeholders are
// runs of two capitals or more.
std::size_t pieceEnd(std::string_view word, std::size_t at, Font& font) {
    // NAME000.pov gives NAME in italic, then 000.pov in bold; a lone capital stays in the bold
    // run. The end returned lies past at on each path, which lets the loop in roffWords finish.
    std::size_t end = at;
    if (isCapital(word[at]) && at + 1 < word.size() && isCapital(word[at + 1])) {
        while (end < word.size() && isCapital(word[end])) {
            ++end;
        }
        font = Font::italic;
        return end;
    }
    if (word.substr(at).starts_with("...")) {
        font = Font::roman;
        return at + 3;
    }
    while (end < word.size() &&
           !(isCapital(word[end]) && end + 1 < word.size() && isCapital(word[end + 1])) &&
           !word.substr(end).starts_with("...")) {
        ++end;
    }
    font = Font::bold;
    return end;
}

}  // namespace

std::string roffText(std::string_view text) {
    return escaped(text, true);
}

std::string roffParagraph(std::string_view text) {
    std::string out;
    bool lineStart = true;
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        text = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
        if (word.empty()) {
            // A second blank: the sentence before it ended.
            if (!lineStart) {
                out += "\n";
                // The next word now begins a source line, so a leading period in it gets its \&
                // and no blank is put before it.
                lineStart = true;
            }
            continue;
        }
        if (!lineStart) {
            out += " ";
        }
        out += paragraphWord(word, lineStart);
        lineStart = false;
    }
    return out + "\n";
}

std::string roffWords(std::string_view words) {
    std::string out;
    Font shown = Font::roman;
    const auto show = [&](Font font, std::string_view piece) {
        // A font escape is written on a change alone: "torvex make [SETTINGS]" becomes \fBtorvex
        // make \fR[\fISETTINGS\fR].
        if (font != shown) {
            out += fontEscape(font);
            shown = font;
        }
        out += escaped(piece, out.empty());
    };
    constexpr std::string_view separators = " []|,";
    for (std::size_t at = 0; at < words.size();) {
        if (words[at] == ' ') {
            out += ' ';  // in whatever font is shown
            ++at;
            continue;
        }
        if (separators.find(words[at]) != std::string_view::npos) {
            show(Font::roman, words.substr(at, 1));
            ++at;
            continue;
        }
        const std::size_t wordEnd = std::min(words.find_first_of(separators, at), words.size());
        const std::string_view word = words.substr(at, wordEnd - at);
        for (std::size_t piece = 0; piece < word.size();) {
            Font font = Font::roman;
            const std::size_t end = pieceEnd(word, piece, font);
            show(font, word.substr(piece, end - piece));
            piece = end;
        }
        at = wordEnd;
    }
    // Without this reset, text after the result would go on in bold or italic.
    if (shown != Font::roman) {
        out += "\\fR";
    }
    return out;
}

std::string roffOptionTag(std::string_view name, std::string_view valueName) {
    std::string tag = "\\fB" + roffText(name) + "\\fR";
    if (!valueName.empty()) {
        tag += " \\fI" + roffText(valueName) + "\\fR";
    }
    return tag;
}

std::string roffQuoted(std::string_view text) {
    std::string quoted = "\"";
    // Escaping comes first, or the backslash of \(dq would itself become \e. A bare quote inside
    // would end the macro's argument early.
    for (const char c : roffText(text)) {
        quoted += c == '"' ? std::string("\\(dq") : std::string(1, c);
    }
    return quoted + "\"";
}

}  // namespace torvex::docs
