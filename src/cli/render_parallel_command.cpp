#include "cli/render_parallel_command.h"

#include <string_view>

namespace torvex::cli {

namespace {

// Stands for the frame's base name while the job's command is built; parallel
// puts each input line, quoted, where it stands.
constexpr char frameSlot = '\x01';

std::string shellQuoted(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// The text quoted for the shell, with parallel's {} where the base name goes.
std::string shellWordWithSlot(std::string_view text) {
    std::string word;
    std::size_t from = 0;
    for (std::size_t slot; (slot = text.find(frameSlot, from)) != std::string_view::npos;) {
        if (slot > from) {
            word += shellQuoted(text.substr(from, slot - from));
        }
        word += "{}";
        from = slot + 1;
    }
    if (from < text.size() || word.empty()) {
        word += shellQuoted(text.substr(from));
    }
    return word;
}

// The name with parallel's {} where the base name goes, for its options.
std::string withSlot(std::string text) {
    for (std::size_t slot; (slot = text.find(frameSlot)) != std::string::npos;) {
        text.replace(slot, 1, "{}");
    }
    return text;
}

Frame slotFrame(const FrameSet& set) {
    const std::string& scene = set.frames.front().scene;
    const std::string base(1, frameSlot);
    return {base, base + scene.substr(scene.rfind('.'))};
}

// The statuses a shell gives a program that crashed, as a case pattern:
// 128 and the signal, whose numbers are the same on every Linux host.
std::string crashStatusPattern() {
    std::string pattern;
    for (const int signal : crashSignals) {
        pattern += (pattern.empty() ? "" : "|") + std::to_string(128 + signal);
    }
    return pattern;
}

// The shell command each job runs on its host: it says when it starts,
// writes the picture under its partial name and renames it when the ray
// tracer succeeds.  Steps that crashed run once more, as on this machine.
std::string jobCommand(const RenderJobs& jobs) {
    const Frame frame = slotFrame(jobs.frames);
    std::string steps;
    for (const Command& command : renderSteps(jobs.frames, frame, jobs.options)) {
        steps += steps.empty() ? "" : " && ";
        for (const std::string& word : command) {
            steps += (&word == &command.front() ? "" : " ") + shellWordWithSlot(word);
        }
    }
    const std::string retried = "r() { " + steps + "; }; r || { s=$?; case $s in " +
                                crashStatusPattern() + ") r ;; *) (exit $s) ;; esac; }";
    return "echo {#}; { " + retried + "; } > " + shellWordWithSlot(frame.log()) +
           " 2>&1 && mv -f -- " + shellWordWithSlot(frame.partialPicture()) + " " +
           shellWordWithSlot(frame.picture());
}

}  // namespace

Command parallelCommand(const RenderJobs& jobs, const std::string& hostsFile,
                        const std::string& inputFile, const std::string& jobLog) {
    const Frame frame = slotFrame(jobs.frames);
    Command command = {"parallel", "--will-cite", "--sshloginfile", hostsFile};
    // The start lines as they come, and the ends with their status.
    command.insert(command.end(), {"--line-buffer", "--joblog", jobLog});
    // The setup file goes to each host once and is removed there after the
    // host's last job: no job's cleanup takes it from another that still
    // needs it.  Each job sends its scene file and brings back its picture
    // and log, into the login folder; on this machine (":") the job runs
    // here and nothing travels.
    command.insert(command.end(), {"--basefile", jobs.frames.setupFile, "--transferfile",
                                   withSlot(frame.scene), "--return", withSlot(frame.picture()),
                                   "--return", withSlot(frame.log()), "--cleanup"});
    if (jobs.frames.throughViews) {
        command.insert(command.end(), {"--transferfile", withSlot(frame.view())});
    }
    if (jobs.options.frameTimeout > 0) {
        command.insert(command.end(), {"--timeout", std::to_string(jobs.options.frameTimeout)});
    }
    if (jobs.options.jobs > 0) {
        command.insert(command.end(), {"--jobs", std::to_string(jobs.options.jobs)});
    }
    if (!jobs.options.keepGoing) {
        command.insert(command.end(), {"--halt", "soon,fail=1"});
    }
    command.insert(command.end(), {"--arg-file", inputFile, jobCommand(jobs)});
    return command;
}

}  // namespace torvex::cli
