// Reading a command's arguments: options with their values, and the one
// line a mistake ends with.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace torvex::cli {

// The status of every command line or settings file the program refuses.
constexpr int usageStatus = 2;

// Prints "torvex: <message>" on standard error, with whatever in it would
// not show as itself escaped (shownText); returns usageStatus.
int refuse(std::string_view message);

// The arguments after the command's name, taken from the front.
class Arguments {
  public:
    explicit Arguments(std::span<const std::string_view> args) : args_(args) {}

    bool empty() const { return next_ >= args_.size(); }
    // The next argument, taken.
    std::string_view take() { return args_[next_++]; }

    // An option "--name VALUE" or "--name=VALUE" whose name was just taken:
    // its value, taken too.  Nothing when the value is missing.
    std::optional<std::string_view> valueOf(std::string_view option);

    // The option's name without its "=VALUE".
    static std::string_view optionName(std::string_view option);

  private:
    std::span<const std::string_view> args_;
    std::size_t next_ = 0;
};

// "--name: needs a value"
std::string missingValue(std::string_view option);

}  // namespace torvex::cli
