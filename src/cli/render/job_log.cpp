/*
 * Follows the job log while parallel adds to it and picks one job's messages out of the output the
 * jobs share. The reader keeps only a byte offset between calls and opens the file afresh each
 * time, so a log that does not exist yet just gives no ends.
 */
#include "cli/render/job_log.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace torvex::cli {

namespace {

// The command, the ninth field, is never read, so tabs in it do no harm.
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
        // The offset moves past the newline, and for lines that do not parse too, so the heading
        // is read once. A line without its newline leaves the offset alone.
        read_ += line.size() + 1;
        if (JobEnd end{}; parse(line, end)) {
            ends.push_back(std::move(end));
        }
    }
    return ends;
}

std::vector<std::string> linesOfJob(const std::string& file, std::size_t job, std::size_t most) {
    std::ifstream in(file, std::ios::binary);
    // The tab keeps job 1 from taking the lines of job 12.
    const std::string mark = std::to_string(job) + "\t";
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        for (std::size_t from = 0; from <= line.size();) {
            const std::size_t end = std::min(line.find('\r', from), line.size());
            std::string piece = line.substr(from, end - from);
            from = end + 1;
            if (!piece.starts_with(mark) ||
                piece.find_first_not_of(' ', mark.size()) == std::string::npos) {
                continue;
            }
            piece.erase(0, mark.size());
            // A repeated line moves to its latest place: A, B, A becomes B, A.
            std::erase(lines, piece);
            lines.push_back(std::move(piece));
        }
    }
    if (lines.size() > most) {
        lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(most));
    }
    return lines;
}

}  // namespace torvex::cli
