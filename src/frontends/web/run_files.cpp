#include "frontends/web/run_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string_view>

#include "frontends/web/page_calls.h"
#include "frontends/web/zip_writer.h"

namespace web {

namespace {

// C stdio and POSIX rather than iostreams and std::filesystem, which would
// double the size of the page's program.
std::vector<std::string> filesInWorkingFolder() {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir("."), closedir);
    if (!folder) {
        return names;
    }
    while (const dirent* entry = readdir(folder.get())) {
        struct stat info {};
        if (stat(entry->d_name, &info) == 0 && S_ISREG(info.st_mode)) {
            names.emplace_back(entry->d_name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

Bytes readWhole(const std::string& name) {
    Bytes data;
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(name.c_str(), "rb"), std::fclose);
    if (!file) {
        return data;
    }
    if (std::fseek(file.get(), 0, SEEK_END) != 0) {
        return data;
    }
    const long size = std::ftell(file.get());
    std::rewind(file.get());
    data.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    data.resize(std::fread(data.data(), 1, data.size(), file.get()));
    return data;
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
    for (const std::string_view name : files) {
        const std::size_t dot = name.rfind('.');
        if (dot != std::string_view::npos &&
            (name.substr(dot) == ".inc" || name.substr(dot) == ".vo")) {
            return std::string(name.substr(0, dot)) + ".zip";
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
        std::remove(name.c_str());
    }
    if (zip.failed()) {
        page::reportZipFailure("The files of this run are too large for one zip file");
        return;
    }
    page::addZipPart(zip.finish());
    page::offerZip(zipNameFor(names));
}

}  // namespace web
