#include "cli/render_job_log.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace torvex::cli {

namespace {

constexpr std::size_t fieldsRead = 8;

// "Seq Host Starttime JobRuntime Send Receive Exitval Signal Command",
// tab-separated; the heading does not parse.
bool parse(const std::string& line, JobEnd& end) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; fields.size() < fieldsRead && std::getline(in, field, '\t');) {
        fields.push_back(field);
    }
    if (fields.size() < fieldsRead || fields[0].empty() ||
        !std::isdigit(static_cast<unsigned char>(fields[0][0]))) {
        return false;
    }
    end = {std::stoul(fields[0]), fields[1], std::stoi(fields[6]), std::stoi(fields[7])};
    return true;
}

}  // namespace

std::vector<JobEnd> JobLogReader::newEnds() {
    std::ifstream in(path_);
    in.seekg(static_cast<std::streamoff>(read_));
    std::vector<JobEnd> ends;
    // A line counts once its newline is there.
    for (std::string line; std::getline(in, line) && !in.eof();) {
        read_ += line.size() + 1;
        if (JobEnd end{}; parse(line, end)) {
            ends.push_back(std::move(end));
        }
    }
    return ends;
}

}  // namespace torvex::cli
