// The hosts file of --hosts: GNU parallel's sshlogins, one a line (or
// several, separated by commas), with the number of frames at once and a
// slash in front when parallel should not find it out; empty lines and
// lines starting with "#" do not count.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvex::cli {

struct HostLogin {
    std::string shown;        // as the file names it, without its frames at once
    int slots = 0;            // frames at once; 0 when found out
    bool here = false;        // ":", this machine, which renders in the frames' folder
    std::string command;      // the ssh command as shell text, such as "ssh -p 2222"
    std::string destination;  // [user@]host
    std::string port;         // of "host:port"; empty when the ssh command decides
};

// The ssh command of the logins that name none, as GNU parallel takes it.
std::string defaultSshCommand();

// Reads file.  Returns the empty text, or the one line that says what is
// wrong with it.
std::string readHostList(const std::string& file, std::string_view sshCommand,
                         std::vector<HostLogin>& hosts);

// The shell text that runs remote, shell text for the host's login shell,
// there: ssh asks nothing and gives up soon on a host that does not answer.
std::string sshCommandText(const HostLogin& host, std::string_view remote);

}  // namespace torvex::cli
