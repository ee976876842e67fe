/*
 * Writes the two texts GNU parallel needs to reach the hosts: the login list and a shell script
 * that takes the place of ssh. Both get their keys from loginKey, so the script's case labels
 * match the names in the list.
 */
#include "cli/render/remote_login.h"

#include "cli/render/shell_words.h"

namespace torvex::cli {

std::string loginKey(const std::vector<HostLogin>& hosts, std::size_t host) {
    return hosts[host].here ? ":" : "h" + std::to_string(host);
}

std::string parallelLogins(const std::vector<HostLogin>& hosts,
                           const std::vector<HostFolder>& ready) {
    std::string text;
    for (const HostFolder& host : ready) {
        if (host.slots > 0) {
            text += std::to_string(host.slots) + "/";
        }
        text += loginKey(hosts, host.host) + "\n";
    }
    return text;
}

std::string remoteLoginScript(const std::vector<HostLogin>& hosts,
                              const std::vector<HostFolder>& ready) {
    std::string script =
        "#!/bin/sh\n"
        "# GNU parallel's ssh for one run of torvex render: KEY [--] COMMAND...\n"
        "key=$1\n"
        "shift\n"
        "[ \"$1\" = -- ] && shift\n"
        "case $key in\n";
    for (const HostFolder& host : ready) {
        if (hosts[host.host].here) {
            continue;
        }
        // The temporary folder too, where parallel's job wrapper writes.
        const std::string folder = shellQuoted(host.folder);
        // Status 255 is how ssh reports its own failure, so a folder that cannot be entered looks
        // like a failed login.
        const std::string inFolder =
            "cd " + folder + " && TMPDIR=" + folder + " && export TMPDIR || exit 255;";
        // The prefix is quoted a second time for the local assignment; the quotes around the
        // folder survive it for the remote shell.
        script += loginKey(hosts, host.host) + ") in_folder=" + shellQuoted(inFolder) + "\n    " +
                  sshCommandText(hosts[host.host], "\"$in_folder $*\"") + " ;;\n";
    }
    return script +
           "esac\n"
           "echo \"torvex render: no host $key in this run\" >&2\n"
           "exit 255\n";
}

}  // namespace torvex::cli
