// A MAKE run's files as the page takes them, the same run without a
// browser, and its settings as the page hands them to its glTF maker.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "spiral/params.h"

namespace web {

// The files of the working folder that are whole, in name order: those a
// run has finished (renamed from their temporary names).
std::vector<std::string> finishedFiles();

// The command line that makes the same files without a browser: "torvex
// make" with the settings that differ from a fresh start's.
std::string makeCommandFor(const torvex::SpiralParams& params);

// Every setting as two words, its key's name and its value as text
// ("sides", "7", "levels", ...), in the keys' order.
std::vector<std::string> settingWords(const torvex::SpiralParams& params);

// Sets in params the settings of such words, each key's value as its
// next word.  Returns the empty text when every pair was taken, else why
// not; params is then left as it was.
std::string applySettingWords(torvex::SpiralParams& params,
                              std::span<const std::string_view> words);

}  // namespace web
