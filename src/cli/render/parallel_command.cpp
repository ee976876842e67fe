#include "cli/render/parallel_command.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>

#include "cli/render/process.h"
#include "cli/render/scheduler.h"
#include "cli/render/shell_words.h"

namespace torvex::cli {

namespace {

// Stands for the frame's base name while the job's command is built; parallel
// puts each input line, quoted, where it stands.
constexpr char frameSlot = '\x01';
// Stands for the render threads of a job, which its host decides: its
// cores (as its nproc counts them), up to the threads the scheduler gives a
// ray tracer per core.  Each host runs about one job per core, and so its
// last jobs still fill its cores.
constexpr char threadsSlot = '\x02';
const std::string hostThreads = "t=$(nproc 2>/dev/null) || t=1; [ \"$t\" -le " +
                                std::to_string(threadBudgetPerCore) +
                                " ] || t=" + std::to_string(threadBudgetPerCore) + "; ";

// The job's note in the log when a step fails: the program and its status.
constexpr std::string_view endNote = "torvex render: ";
constexpr std::string_view endNoteMiddle = " ended with status ";

// The text quoted for the shell, with parallel's {} where the base name goes
// and the job's threads where they go.
std::string shellWordWithSlot(std::string_view text) {
    std::string word;
    std::size_t from = 0;
    for (std::size_t slot; (slot = text.find_first_of(std::string_view("\x01\x02"), from)) !=
                           std::string_view::npos;) {
        if (slot > from) {
            word += shellQuoted(text.substr(from, slot - from));
        }
        word += text[slot] == frameSlot ? "{}" : "\"$t\"";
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

// Each step, one after the other; a step that fails notes its status.
std::string stepsText(const std::vector<Command>& steps) {
    std::string text;
    for (const Command& command : steps) {
        std::string words;
        for (const std::string& word : command) {
            words += (words.empty() ? "" : " ") + shellWordWithSlot(word);
        }
        text += words + " || { s=$?; echo " +
                shellQuoted(std::string(endNote) + command.front() + std::string(endNoteMiddle)) +
                "\"$s\"; return $s; }; ";
    }
    return text;
}

// The shell command each job runs on its host: it says when it starts,
// writes the picture under its partial name and renames it when the ray
// tracer succeeds.  Steps that crashed run once more, as on this machine.
// Only a job whose host failed it fails: a scene file that did not arrive,
// a picture that cannot be renamed.
std::string jobCommand(const RenderJobs& jobs) {
    const Frame frame = slotFrame(jobs.frames);
    const std::string scene = shellWordWithSlot(frame.scene);
    // --jobs N is N ray tracers with one thread each.
    const bool threaded = jobs.options.jobs == 0;
    const std::vector<Command> steps =
        renderSteps(jobs.frames, frame, jobs.options, threaded ? std::string(1, threadsSlot) : "1");
    const std::string render = "r() { " + stepsText(steps) + "}; r || { s=$?; case $s in " +
                               crashStatusPattern() + ") r ;; *) (exit $s) ;; esac; }";
    return "echo {#}; " + (threaded ? hostThreads : "") + "[ -f " + scene +
           " ] || { echo torvex render: " + scene + " is not on this host >&2; exit 255; }; { " +
           render + "; } > " + shellWordWithSlot(frame.log()) + " 2>&1; [ $? -ne 0 ] || mv -f -- " +
           shellWordWithSlot(frame.partialPicture()) + " " + shellWordWithSlot(frame.picture());
}

// A shell's status: 128 and the signal for a program that a signal (one
// with a name) ended.
std::string describeStatus(int status) {
    const bool signalled = status > 128 && sigabbrev_np(status - 128) != nullptr;
    return signalled ? describeEnd(0, status - 128) : describeEnd(status, 0);
}

}  // namespace

Command parallelCommand(const RenderJobs& jobs, const ParallelFiles& files, int retries) {
    const Frame frame = slotFrame(jobs.frames);
    Command command = {"parallel",   "--will-cite", "--sshloginfile",
                       files.logins, "--ssh",       shellQuoted(files.ssh)};
    // The start lines as they come, each job's lines marked with its number
    // (its ssh and rsync errors too, in the hosts log), and the ends with
    // their status.
    command.insert(command.end(), {"--line-buffer", "--tagstring", "{#}", "--joblog", files.jobLog,
                                   "--retries", std::to_string(retries)});
    // Each job sends its scene file and brings back its picture and log;
    // the setup file is on each host already.  On this machine (":") the
    // job runs in the frames' folder and nothing travels.
    command.insert(command.end(),
                   {"--transferfile", withSlot(frame.scene), "--return", withSlot(frame.picture()),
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
    command.insert(command.end(), {"--arg-file", files.input, jobCommand(jobs)});
    return command;
}

std::string rayTracerEnd(const std::string& logFile) {
    std::ifstream in(logFile);
    std::string end;
    for (std::string line; std::getline(in, line);) {
        const std::size_t middle = line.rfind(endNoteMiddle);
        if (line.starts_with(endNote) && middle != std::string::npos) {
            const std::string program = line.substr(endNote.size(), middle - endNote.size());
            const int status = std::atoi(line.c_str() + middle + endNoteMiddle.size());
            end = program + " ended with " + describeStatus(status);
        }
    }
    return end;
}

}  // namespace torvex::cli
