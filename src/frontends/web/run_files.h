// The files a MAKE run wrote, handed to the page as one zip archive.
#pragma once

#include <string>
#include <vector>

namespace web {

// The zip's name for these files: NAME.zip after the run's setup file
// NAME.inc or NAME.vo.
std::string zipNameFor(const std::vector<std::string>& files);

// Takes every file of the working folder (what the last MAKE run wrote:
// the folder is emptied after each run) into a zip for the page to offer.
void offerRunFiles();

}  // namespace web
