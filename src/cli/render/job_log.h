// GNU parallel's job log: a line for each job that ended, with its exit
// status, read while parallel still adds to it; and the lines its jobs
// printed, each marked with the job's number.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace torvex::cli {

struct JobEnd {
    std::size_t sequence;  // from 1, in the order of the input
    std::string host;
    int exitStatus;
    int signal;
};

class JobLogReader {
  public:
    explicit JobLogReader(std::string path) : path_(std::move(path)) {}

    // The jobs whose lines parallel added since the last call; a line it
    // is still writing waits for the next.
    std::vector<JobEnd> newEnds();

  private:
    std::string path_;
    std::size_t read_ = 0;
};

// The last lines, at most most of them and each once, that the job of
// number job printed into file, where parallel marks each with the number
// and a tab (and starts a line at a carriage return too).
std::vector<std::string> linesOfJob(const std::string& file, std::size_t job, std::size_t most);

}  // namespace torvex::cli
