/*
 * Turns a hosts file into logins, and a login into the shell command that reaches it. readHostList
 * goes line by line: loginsOf splits a line, parseLogin takes each piece apart, and the first
 * piece that does not parse ends the reading with a message. A login's command stays shell text,
 * while its destination is checked and quoted; sshCommandText joins the two with the time limits.
 * A login marked here has neither, so it is not for sshCommandText.
 */
#include "cli/render/host_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "cli/render/options.h"
#include "cli/render/shell_words.h"
#include "cli/trimmed.h"

namespace torvex::cli {

namespace {

// A host that does not answer is given up: at once when it cannot be
// reached, soon when it stops answering during a frame.
constexpr int connectSeconds = 5;
// ssh gives up after 3 unanswered checks 10 seconds apart, about 30 seconds of silence.
constexpr int aliveSeconds = 10;
constexpr int aliveChecks = 3;

// The sshlogins of a line: split at commas, where ",," and "\," stand for
// a comma that does not split.
std::vector<std::string> loginsOf(std::string_view line) {
    // "a,,b,c" gives "a,b" and "c". A single comma at the end leaves an empty login, which
    // parseLogin refuses.
    std::vector<std::string> logins(1);
    for (std::size_t at = 0; at < line.size(); ++at) {
        const bool escaped = line.substr(at, 2) == ",," || line.substr(at, 2) == "\\,";
        if (escaped) {
            logins.back() += ',';
            ++at;
        } else if (line[at] == ',') {
            logins.emplace_back();
        } else {
            logins.back() += line[at];
        }
    }
    return logins;
}

// A leading "-" is refused, since ssh would read such a name as an option.
bool isHostName(std::string_view host) {
    return !host.empty() && host.front() != '-' &&
           std::all_of(host.begin(), host.end(), [](unsigned char c) {
               return std::isalnum(c) || std::string_view("._-:[]%").find(static_cast<char>(c)) !=
                                             std::string_view::npos;
           });
}

// A count or a port: digits only, no more of them than most has.
bool isWhole(std::string_view text, int least, int most, int& value) {
    // Neither a sign nor a blank passes, and value stays as it was on a refusal.
    const bool digits =
        text.size() <= std::to_string(most).size() &&
        std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
    const std::optional<int> number = digits ? wholeNumber(text, least, most) : std::nullopt;
    value = number.value_or(value);
    return number.has_value();
}

// "[@groups/][N/][ssh command ][user@]host[:port]", as parallel reads it.
bool parseLogin(std::string_view text, std::string_view sshCommand, HostLogin& login) {
    // With "@fast/8/ssh -C bob@node1:2222" the group is dropped, slots becomes 8, shown "ssh -C
    // bob@node1:2222", command "ssh -C", port "2222" and destination "bob@node1".
    text = trimmed(text);
    if (text.starts_with('@')) {
        const std::size_t slash = text.find('/');
        text = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
    }
    // Only digits before the first slash are a count: in "/usr/bin/ssh host" the slash belongs to
    // the command's path.
    if (const std::size_t slash = text.find('/');
        slash != std::string_view::npos && slash > 0 &&
        std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(slash),
                    [](unsigned char c) { return std::isdigit(c); })) {
        if (!isWhole(text.substr(0, slash), 1, mostJobs, login.slots)) {
            return false;
        }
        text = text.substr(slash + 1);
    }
    // Groups and count are gone by now, so readHostList takes 8/a and 4/a for the same host.
    login.shown = text;
    if (text == ":") {
        login.here = true;
        return true;
    }
    std::string_view host = text;
    // The host is what follows the last blank, as the command may hold blanks itself.
    if (const std::size_t blank = text.find_last_of(" \t"); blank != std::string_view::npos) {
        login.command = trimmed(text.substr(0, blank));
        host = text.substr(blank + 1);
    } else {
        login.command = sshCommand;
    }
    std::string_view user;
    if (const std::size_t at = host.rfind('@'); at != std::string_view::npos) {
        user = host.substr(0, at);
        host = host.substr(at + 1);
        // A password in the login ("user:password@host") is not taken.
        if (user.empty() || user.front() == '-' || user.find(':') != std::string_view::npos) {
            return false;
        }
    }
    // One colon: host:port; more: an IPv6 address.
    if (const std::size_t colon = host.find(':');
        colon != std::string_view::npos && host.find(':', colon + 1) == std::string_view::npos) {
        int port = 0;
        if (!isWhole(host.substr(colon + 1), 1, 65535, port)) {
            return false;
        }
        login.port = std::to_string(port);
        host = host.substr(0, colon);
    }
    if (!isHostName(host) || login.command.empty()) {
        return false;
    }
    login.destination = std::string(user) + (user.empty() ? "" : "@") + std::string(host);
    return true;
}

// Asked before the file is opened: opening a named pipe would wait for a writer, and a folder may
// open and then read as empty.
std::string fileProblem(const std::string& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        return std::strerror(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return "a folder, not a file of hosts";
    }
    if (!S_ISREG(info.st_mode)) {
        return "not a regular file";
    }
    return {};
}

}  // namespace

std::string defaultSshCommand() {
    const char* command = std::getenv("PARALLEL_SSH");
    return command != nullptr && *command != '\0' ? command : "ssh";
}

std::string readHostList(const std::string& file, std::string_view sshCommand,
                         std::vector<HostLogin>& hosts) {
    const std::string named = "--hosts " + file;
    if (const std::string problem = fileProblem(file); !problem.empty()) {
        return named + ": " + problem;
    }
    std::ifstream in(file);
    if (!in) {
        return named + ": " + std::strerror(errno);
    }
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        // Skipped lines count too, so the number is the one an editor shows.
        ++lineNumber;
        const std::string_view text = trimmed(line);
        if (text.empty() || text.starts_with('#')) {
            continue;
        }
        for (const std::string& item : loginsOf(text)) {
            HostLogin login;
            if (!parseLogin(item, sshCommand, login)) {
                return named + " line " + std::to_string(lineNumber) + ": \"" +
                       std::string(trimmed(item)) +
                       "\" is not an sshlogin (such as 8/user@host, ssh -p 2222 host or :)";
            }
            // The first mention of a host wins, with its frames at once.
            const bool seen = std::any_of(hosts.begin(), hosts.end(), [&](const HostLogin& host) {
                return host.shown == login.shown;
            });
            if (!seen) {
                hosts.push_back(std::move(login));
            }
        }
    }
    if (hosts.empty()) {
        return named + " names no host: it takes one sshlogin a line, such as 8/user@host";
    }
    return {};
}

std::string sshCommandText(const HostLogin& host, std::string_view remote) {
    // exec puts ssh in the place of the shell that runs this text, so a signal or an exit status
    // is ssh's own. The host's command stays unquoted to keep its options apart; ssh takes the
    // first value given for an -o option, so one set there outdoes these. remote is added as it is
    // and must come quoted for this shell.
    std::string text = "exec " + host.command +
                       " -o BatchMode=yes -o ConnectTimeout=" + std::to_string(connectSeconds) +
                       " -o ServerAliveInterval=" + std::to_string(aliveSeconds) +
                       " -o ServerAliveCountMax=" + std::to_string(aliveChecks);
    if (!host.port.empty()) {
        text += " -p " + host.port;
    }
    return text + " " + shellQuoted(host.destination) + " " + std::string(remote);
}

}  // namespace torvex::cli
