// Before the frames go out, every host is checked at once: its login, the
// ray tracer and rsync on its PATH.  Each host that passes gets a folder of
// its own for this run, made fresh under its temporary folder with a name
// no other run can take, and the setup file in it; everything the run does
// there stays inside that folder, and the folder goes at the end.
#pragma once

#include <string>
#include <vector>

#include "cli/render/host_list.h"
#include "cli/render/signals.h"

namespace torvex::cli {

struct HostFolder {
    std::size_t host = 0;  // in the host list
    std::string folder;    // absolute, on the host; empty for this machine
    int slots = 0;         // frames at once; 0 when parallel finds out
};

struct HostsChecked {
    std::vector<HostFolder> ready;     // the hosts that render
    std::vector<HostFolder> made;      // every folder made, to remove at the end
    std::vector<std::string> leftOut;  // a line for each host left out, with its reason
};

// programs are the ones each frame runs; the setup file is sent from the
// current folder.  workFolder holds what the checks print.
HostsChecked checkHosts(const std::vector<HostLogin>& hosts,
                        const std::vector<std::string>& programs, const std::string& setupFile,
                        const std::string& workFolder, SignalWatch& signals);

// Removes the folders made; returns a line for each that could not be
// removed, naming it.
std::vector<std::string> removeHostFolders(const std::vector<HostLogin>& hosts,
                                           const std::vector<HostFolder>& made,
                                           const std::string& workFolder, SignalWatch& signals);

}  // namespace torvex::cli
