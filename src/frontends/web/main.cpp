// The program on a web page.  Its files go into a folder of the page's
// in-memory file system, from where each MAKE run's files are offered as
// a zip.
#include <filesystem>

#include "frontends/web/page_front_end.h"
#include "menu/program.h"

int main() {
    // Static, so that it outlives every way out of the program: Quit and
    // fatal both end through exit.
    static web::PageFrontEnd page;
    const std::filesystem::path folder = "/torvex";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    platform::setFrontEnd(&page);
    torvex::programMain();
}
