/*
 * Reads settings from a "key = value" text into SpiralParams and writes them out in the same form.
 * readSettingsFile takes the whole text first, from standard input or a regular file and within a
 * size limit, then hands it to applyLine line by line and stops at the first bad one.
 * writeSettingsFile builds its text from settingKeys and sends it either straight to a standard
 * stream or through a temporary file that is renamed into place. Both return the empty text on
 * success and the problem otherwise.
 */
#include "cli/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "base/report_text.h"
#include "cli/trimmed.h"
#include "spiral/setting_texts.h"
#include "writers/final_name.h"

namespace torvex::cli {

namespace {

// Why a line cannot be read, or the empty text once it is applied.
std::string applyLine(std::string_view line, SpiralParams& settings) {
    // A comment may follow a setting: "name = abc # note" is read as "name = abc". A value can
    // therefore not contain a '#'.
    line = trimmed(line.substr(0, line.find('#')));
    if (line.empty()) {
        return {};
    }
    // The first '=' divides the line; further ones belong to the value.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return "expected \"key = value\", found \"" + std::string(line) + "\"";
    }
    const std::string_view key = trimmed(line.substr(0, equals));
    const std::string_view value = trimmed(line.substr(equals + 1));
    const SettingKey* setting = findSettingKey(key);
    if (setting == nullptr) {
        return "unknown key \"" + std::string(key) + "\" (\"torvex --help\" lists the keys)";
    }
    const std::string problem = applySetting(settings, *setting, value);
    return problem.empty() ? problem
                           : std::string(key) + " = " + std::string(value) + ": " + problem;
}

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The shift by 20 divides by 1048576, turning bytes into whole MiB.
std::string tooLarge() {
    return "larger than " + std::to_string(settingsFileLimit >> 20) +
           " MiB: this is no settings file";
}

// Reads at most settingsFileLimit bytes from fd into text; one byte more
// tells that the file is larger.  Returns the empty text, or what is wrong.
std::string readLimited(int fd, std::string& text) {
    // The extra byte tells a file of exactly the limit, which is accepted, from a larger one
    // without reading on to its end.
    text.resize(settingsFileLimit + 1);
    std::size_t size = 0;
    while (size < text.size()) {
        const ssize_t count = ::read(fd, text.data() + size, text.size() - size);
        // A signal that interrupts the read is no error, so the read is tried again.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return std::string("cannot read the settings file: ") + std::strerror(errno);
        }
        if (count == 0) {
            break;
        }
        // A pipe or terminal may give less than was asked for, so reading goes on until the end of
        // input or a full buffer.
        size += static_cast<std::size_t>(count);
    }
    if (size > settingsFileLimit) {
        return tooLarge();
    }
    // Cuts off the unused rest of the buffer, whose zero bytes would otherwise be parsed as part
    // of the last line.
    text.resize(size);
    return {};
}

std::string notRegular(unsigned mode) {
    return std::string(fileKind(mode)) +
           ", not a settings file (a regular file, or - for standard input)";
}

// A regular file only: a device or a FIFO could give no end, or wait for
// ever.  Opened without waiting, so a FIFO put there meanwhile is refused
// too.
std::string readRegularFile(const std::string& path, std::string& text) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::string("cannot read the settings file: ") + std::strerror(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return notRegular(info.st_mode);
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::string("cannot read the settings file: ") + std::strerror(errno);
    }
    std::string problem;
    // The path may lead to another file since the stat above, so the check is repeated on the file
    // actually opened.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = notRegular(info.st_mode);
    } else if (info.st_size > static_cast<off_t>(settingsFileLimit)) {
        // Spares reading a file already known to be too large; readLimited still holds the limit
        // if the file grows meanwhile.
        problem = tooLarge();
    } else {
        problem = readLimited(fd, text);
    }
    ::close(fd);
    return problem;
}

// No check of the kind here: a pipe or a terminal is welcome as standard input, and only the size
// is limited.
std::string readStandardInput(std::string& text) {
    return readLimited(STDIN_FILENO, text);
}

// Standard output or standard error when the name leads to the very file
// it is (/dev/stdout, /dev/fd/2, the terminal it shows on, the file it was
// sent into); null otherwise.
FILE* standardStreamNamed(const std::string& path) {
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) {
        return nullptr;
    }
    for (const auto& [fd, stream] : {std::pair{STDOUT_FILENO, stdout}, {STDERR_FILENO, stderr}}) {
        struct stat open {};
        // Device and inode together identify a file, whatever name led to it. When both streams go
        // to the same file, standard output is chosen.
        if (::fstat(fd, &open) == 0 && open.st_dev == named.st_dev && open.st_ino == named.st_ino) {
            return stream;
        }
    }
    return nullptr;
}

}  // namespace

std::string readSettingsFile(const std::string& path, SpiralParams& settings) {
    const bool standardInput = path == standardInputName;
    const std::string shownName = standardInput ? "standard input" : path;
    std::string text;
    if (const std::string problem =
            standardInput ? readStandardInput(text) : readRegularFile(path, text);
        !problem.empty()) {
        return shownName + ": " + problem;
    }
    std::string_view rest(text);
    // Some editors put this mark at the start of UTF-8 files; left in place it would become part
    // of the first key.
    if (rest.starts_with(byteOrderMark)) {
        rest.remove_prefix(byteOrderMark.size());
    }
    // Empty and comment lines are counted too, so the number in a message matches what an editor
    // shows. Lines applied before a bad one stay applied in settings.
    for (int number = 1; !rest.empty(); ++number) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        // The last line may lack its newline; the rest is then emptied, which ends the loop.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // The length is checked first, so applyLine never quotes an overlong line in its message.
        std::string problem = line.size() > settingsLineLimit
                                  ? "a line longer than " + std::to_string(settingsLineLimit) +
                                        " bytes: this is no settings file"
                                  : applyLine(line, settings);
        if (!problem.empty()) {
            return shownName + ":" + std::to_string(number) + ": " + problem;
        }
    }
    return {};
}

std::string writeSettingsFile(const std::string& path, const SpiralParams& settings) {
    // Starts with '#', so applyLine skips it when the file is read back.
    std::string text = "# TORVEX settings; use them with --settings FILE\n";
    for (const SettingKey& key : settingKeys) {
        text += std::string(key.name) + " = " + settingText(settings, key) + "\n";
    }
    // Must come before the temporary file: a rename would replace the name instead of writing into
    // the open stream.
    if (FILE* stream = standardStreamNamed(path)) {
        const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
        // fwrite may only fill the stream's buffer, so a full disk can first show at the flush.
        if (std::fflush(stream) != 0 || !written) {
            return std::string("cannot write the settings: ") + std::strerror(errno);
        }
        return {};
    }
    if (const std::string there = finalNameProblem(path); !there.empty()) {
        return "it is " + there +
               ", not a regular file: the settings go into a regular file or a new name, or "
               "through /dev/stdout or /dev/stderr";
    }
    // Beside the target, so the rename stays within one folder and readers see either the old file
    // or the complete new one. For "my.set" and process 4711 it is "my.set.tvx4711.tmp".
    const std::string temp = path + ".tvx" + std::to_string(::getpid()) + ".tmp";
    // The "x" makes fopen fail when the name already exists, so no other file is overwritten.
    FILE* file = std::fopen(temp.c_str(), "wx");
    if (file == nullptr) {
        return std::string("cannot write the settings file: ") + std::strerror(errno);
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const int closeError = std::fclose(file) != 0 ? errno : 0;
    // The rename is reached only after a complete write and a clean close. On any failure the
    // temporary file is removed and an existing settings file keeps its content.
    if (!written || closeError != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = closeError != 0 ? closeError : errno;
        std::remove(temp.c_str());
        return std::string("cannot write the settings file: ") + std::strerror(error);
    }
    return {};
}

}  // namespace torvex::cli
