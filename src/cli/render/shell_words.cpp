/*
 * Empty text becomes '', which is still one word.
 */
#include "cli/render/shell_words.h"

namespace torvex::cli {

std::string shellQuoted(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'') {
            // it's becomes 'it'\''s': close, escaped quote, reopen.
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

}  // namespace torvex::cli
