#include "frontends/web/run_files.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>

#include "frontends/web/page_calls.h"
#include "frontends/web/zip_writer.h"

namespace web {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> filesInWorkingFolder() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::current_path())) {
        if (entry.is_regular_file()) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

Bytes readWhole(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ZipTime localTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace

std::string zipNameFor(const std::vector<std::string>& files) {
    for (const std::string& name : files) {
        const fs::path file(name);
        if (file.extension() == ".inc" || file.extension() == ".vo") {
            return file.stem().string() + ".zip";
        }
    }
    return "TORVEX.zip";
}

void offerRunFiles() {
    const std::vector<std::string> names = filesInWorkingFolder();
    if (names.empty()) {
        return;
    }
    ZipWriter zip(localTimeNow());
    for (const std::string& name : names) {
        const Bytes data = readWhole(name);
        const Bytes header = zip.entry(name, data);
        if (zip.failed()) {
            break;
        }
        page::addZipPart(header);
        page::addZipPart(data);
    }
    // Each run starts in an empty folder, so its files are all it holds.
    for (const std::string& name : names) {
        fs::remove(name);
    }
    if (zip.failed()) {
        page::reportZipFailure("The files of this run are too large for one zip file");
        return;
    }
    page::addZipPart(zip.finish());
    page::offerZip(zipNameFor(names));
}

}  // namespace web
