/*
 * Readies the hosts for a render and clears them up afterwards. checkHosts runs checkScript on all
 * remote hosts at once, reads what it printed with parseCheck and sorts the hosts into ready and
 * leftOut. Its made list holds the folders reported and not taken away again, also those of hosts
 * left out, for removeHostFolders to delete. Folders name their host by its index, so both calls
 * need the same list of hosts.
 */
#include "cli/render/host_setup.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "cli/render/host_calls.h"
#include "cli/render/options.h"
#include "cli/render/process.h"
#include "cli/render/shell_words.h"

namespace torvex::cli {

namespace {

using namespace std::chrono_literals;

constexpr auto checkLimit = 10s;
// Room for the script's five tries with a second after each, about 5 seconds, on top of the time
// ssh takes to connect.
constexpr auto removalLimit = 15s;
// Must match the mktemp template in checkScript: isOurFolder would accept no folder otherwise, and
// no remote host would be ready.
constexpr std::string_view folderPrefix = "torvex-render.";

// Run on the host by sh with the setup file's name and the programs as its
// arguments, the setup file on its standard input.  It says what is missing,
// or the folder it made, the host's cores and "ready".  A folder whose
// check is cut off goes with it.
constexpr std::string_view checkScript =
    "setup=$1; shift; "
    "for p in \"$@\"; do command -v \"$p\" >/dev/null 2>&1 || { echo \"missing $p\"; exit 0; }; "
    "done; "
    "d=$(mktemp -d \"${TMPDIR:-/tmp}/torvex-render.XXXXXXXXXX\") || exit 3; "
    "trap 'rm -rf -- \"$d\"; exit 1' HUP INT TERM PIPE; "
    "echo \"folder $d\"; "
    "cat > \"$d/$setup\" || { rm -rf -- \"$d\"; echo removed; exit 4; }; "
    "echo \"cores $(getconf _NPROCESSORS_ONLN 2>/dev/null || nproc 2>/dev/null)\"; "
    "echo ready";

// The folder's removal waits for the ray tracers of an interrupted run,
// which end a moment after their login, to stop writing into it.
constexpr std::string_view removalScript =
    "for i in 1 2 3 4 5; do rm -rf -- \"$1\" && exit 0; sleep 1; done; exit 1";

std::string remoteShell(std::string_view script, const std::vector<std::string>& args) {
    // The second sh becomes the script's $0, so that args start at $1.
    std::string text = "sh -c " + shellQuoted(script) + " sh";
    for (const std::string& arg : args) {
        text += " " + shellQuoted(arg);
    }
    // The login shell reads the command given to ssh: quoted once more, as
    // ssh joins its words with blanks.
    return shellQuoted(text);
}

// What the check printed, one "key value" a line.
struct CheckOutput {
    std::string missing;
    std::string folder;
    int cores = 0;
    bool ready = false;
};

// What passes here is later given to rm -rf on the host, so it must be an absolute path whose last
// part is the prefix and something more: "/tmp/torvex-render.x1" passes, "/tmp/torvex-render." and
// "/tmp" do not.
bool isOurFolder(const std::string& folder) {
    const std::size_t slash = folder.rfind('/');
    return folder.starts_with('/') && slash != std::string::npos &&
           folder.compare(slash + 1, folderPrefix.size(), folderPrefix) == 0 &&
           folder.size() > slash + 1 + folderPrefix.size();
}

CheckOutput parseCheck(const std::string& output) {
    CheckOutput parsed;
    std::istringstream in(output);
    // Lines with other keys are passed over, such as a greeting from the login shell's startup
    // files.
    for (std::string line; std::getline(in, line);) {
        const std::size_t blank = line.find(' ');
        const std::string key = line.substr(0, blank);
        const std::string value = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (key == "missing") {
            parsed.missing = value;
        } else if (key == "folder" && isOurFolder(value)) {
            parsed.folder = value;
        } else if (key == "removed") {
            // The script has taken the folder away itself, so none is left to remove.
            parsed.folder.clear();
        } else if (key == "cores") {
            // An empty count reads as 0, which stands for not known; one above mostJobs is treated
            // the same.
            const int cores = std::atoi(value.c_str());
            parsed.cores = cores > 0 && cores <= mostJobs ? cores : 0;
        } else if (key == "ready") {
            // Counts only after a folder line that passed, which the script prints first.
            parsed.ready = !parsed.folder.empty();
        }
    }
    return parsed;
}

// Why a check that did not end ready failed.
std::string checkFailure(const HostCallResult& result, const CheckOutput& output) {
    // Goes first, since the script ends with status 0 when a program is missing.
    if (!output.missing.empty()) {
        return output.missing + " is not on its PATH";
    }
    if (result.tooSlow) {
        return "no answer within " + std::to_string(checkLimit.count()) + " seconds";
    }
    const std::string said = lastLine(result.errorText);
    // Not started, or ended by a request to stop: there is no exit status to read.
    if (!result.ran) {
        return said;
    }
    // 3 and 4 are the script's own exit statuses; -1 stands for an end by a signal.
    const int status = WIFEXITED(result.waitStatus) ? WEXITSTATUS(result.waitStatus) : -1;
    if (status == 3) {
        return "cannot make a folder in its temporary folder" + (said.empty() ? "" : ": " + said);
    }
    if (status == 4) {
        return "cannot write the setup file into its folder" + (said.empty() ? "" : ": " + said);
    }
    if (!said.empty()) {
        return said;
    }
    return "its login ended with " + describeEnd(result.waitStatus);
}

std::string leftOutLine(const HostLogin& host, const std::string& reason) {
    return "host \"" + host.shown + "\" left out: " + reason;
}

// This machine renders in the frames' folder: only its programs count.
void checkHere(std::size_t index, const HostLogin& host, const std::vector<std::string>& programs,
               HostsChecked& checked) {
    for (const std::string& program : programs) {
        if (!findProgram(program)) {
            checked.leftOut.push_back(
                leftOutLine(host, program + " is not on this machine's PATH"));
            return;
        }
    }
    // The folder stays empty and nothing goes into made, so there is nothing to remove here later.
    checked.ready.push_back({index, {}, host.slots});
}

}  // namespace

HostsChecked checkHosts(const std::vector<HostLogin>& hosts,
                        const std::vector<std::string>& programs, const std::string& setupFile,
                        const std::string& workFolder, SignalWatch& signals) {
    HostsChecked checked;
    // The script's arguments in its order: the setup file, then what must be on the PATH.
    // setupFile has to be a bare name, as the script puts it behind the folder's path.
    std::vector<std::string> args = {setupFile};
    args.insert(args.end(), programs.begin(), programs.end());
    args.push_back("rsync");
    std::vector<HostCall> calls;
    // The host index of each call: with ":" first of three hosts and the others remote, called is
    // {1, 2} and call 0 belongs to host 1.
    std::vector<std::size_t> called;
    for (std::size_t index = 0; index < hosts.size(); ++index) {
        if (hosts[index].here) {
            checkHere(index, hosts[index], programs, checked);
        } else {
            calls.push_back(
                {sshCommandText(hosts[index], remoteShell(checkScript, args)), setupFile});
            called.push_back(index);
        }
    }
    const std::vector<HostCallResult> results =
        runHostCalls(calls, workFolder, "check", checkLimit, signals);
    for (std::size_t call = 0; call < results.size(); ++call) {
        const HostLogin& host = hosts[called[call]];
        const CheckOutput output = parseCheck(results[call].output);
        const int slots = host.slots > 0 ? host.slots : output.cores;
        // Noted even when the check failed later on, such as one cut off by the limit, so that the
        // folder can still be removed.
        if (!output.folder.empty()) {
            checked.made.push_back({called[call], output.folder, slots});
        }
        if (output.ready && results[call].succeeded()) {
            checked.ready.push_back(checked.made.back());
        } else {
            checked.leftOut.push_back(leftOutLine(host, checkFailure(results[call], output)));
        }
    }
    // This machine went in during the first loop, before the remote hosts: sorting brings back the
    // order of hosts.
    std::sort(checked.ready.begin(), checked.ready.end(),
              [](const HostFolder& a, const HostFolder& b) { return a.host < b.host; });
    return checked;
}

std::vector<std::string> removeHostFolders(const std::vector<HostLogin>& hosts,
                                           const std::vector<HostFolder>& made,
                                           const std::string& workFolder, SignalWatch& signals) {
    std::vector<HostCall> calls;
    for (const HostFolder& folder : made) {
        calls.push_back(
            {sshCommandText(hosts[folder.host], remoteShell(removalScript, {folder.folder})), {}});
    }
    const std::vector<HostCallResult> results =
        runHostCalls(calls, workFolder, "removal", removalLimit, signals);
    std::vector<std::string> problems;
    for (std::size_t call = 0; call < results.size(); ++call) {
        // Results come in the order of made, so call indexes both.
        if (!results[call].succeeded()) {
            const std::string said = lastLine(results[call].errorText);
            problems.push_back("cannot remove " + made[call].folder + " on host \"" +
                               hosts[made[call].host].shown + "\"" +
                               (results[call].tooSlow ? ": no answer in time"
                                : said.empty()        ? ""
                                                      : ": " + said));
        }
    }
    return problems;
}

}  // namespace torvex::cli
