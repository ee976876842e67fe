// Text that a shell reads as one word, whatever it holds: the names and
// folders that go into the commands run on the hosts are outside input.
#pragma once

#include <string>
#include <string_view>

namespace torvex::cli {

// text in single quotes, each of its own single quotes as '\''.
std::string shellQuoted(std::string_view text);

}  // namespace torvex::cli
