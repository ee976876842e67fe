// Writes torvex's man page or its bash completion, for the build:
//   torvex_write_docs man CHANGELOG FILE
//   torvex_write_docs completion FILE
// The man page is dated by the changelog's latest release, which must be
// the version torvex tells.
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/version.h"
#include "docs/changelog.h"
#include "docs/completion.h"
#include "docs/man_page.h"

namespace {

// Returns 1, so a caller can report and give up in one statement; the value travels back through
// main as the exit status.
int fail(const std::string& message) {
    std::fprintf(stderr, "torvex_write_docs: %s\n", message.c_str());
    return 1;
}

// Empty only when the file can't be opened; a file with nothing in it gives an empty string, which
// still counts as read.
std::optional<std::string> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int writeFile(const char* path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing writes out what is still buffered, so an error that shows only then is in the
    // stream's state before the test below. A failed open ends there too.
    out.close();
    return out ? 0 : fail(std::string("cannot write ") + path);
}

int writeManPage(const char* changelogPath, const char* path) {
    const std::optional<std::string> changelog = readFile(changelogPath);
    if (!changelog) {
        return fail(std::string("cannot read ") + changelogPath);
    }
    const std::optional<torvex::docs::Release> release = torvex::docs::latestRelease(*changelog);
    if (!release) {
        return fail(std::string(changelogPath) + ": its latest entry cannot be read");
    }
    // Compared before writeFile() opens the output, so a mismatch leaves a page from an earlier
    // build untouched.
    if (release->version != torvex::cli::torvexVersion) {
        return fail(std::string(changelogPath) + " names " + release->version +
                    " last, but torvex is " + std::string(torvex::cli::torvexVersion));
    }
    return writeFile(path, torvex::docs::manPage(*release));
}

}  // namespace

int main(int argc, char** argv) {
    // Without arguments this stays empty, matches neither form and ends at the usage line. argc
    // counts the program's name too.
    const std::string_view what = argc > 1 ? argv[1] : "";
    if (what == "man" && argc == 4) {
        return writeManPage(argv[2], argv[3]);
    }
    if (what == "completion" && argc == 3) {
        return writeFile(argv[2], torvex::docs::bashCompletion());
    }
    return fail("usage: torvex_write_docs man CHANGELOG FILE | completion FILE");
}
