// How GNU parallel reaches the hosts that passed their check: each under a
// key of its own in parallel's sshlogin file, and a script as parallel's
// ssh command that logs into the host a key stands for and runs every
// command of the run there in the host's folder of this run.  So the files
// parallel sends, brings back and removes, named relative to the login's
// folder, are all inside that folder, and nothing else on the host is
// written or removed.
#pragma once

#include <string>
#include <vector>

#include "cli/render/host_list.h"
#include "cli/render/host_setup.h"

namespace torvex::cli {

// "h3" for host 3 of the list, ":" for this machine: the host as parallel's
// job log names it.
std::string loginKey(const std::vector<HostLogin>& hosts, std::size_t host);

// The sshlogin file: a line for each host that renders, with its frames at
// once when known.
std::string parallelLogins(const std::vector<HostLogin>& hosts,
                           const std::vector<HostFolder>& ready);

// The script parallel runs as "SCRIPT KEY [--] COMMAND...", as it runs ssh.
std::string remoteLoginScript(const std::vector<HostLogin>& hosts,
                              const std::vector<HostFolder>& ready);

}  // namespace torvex::cli
