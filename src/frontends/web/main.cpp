// The program on a web page.  Its files go into a folder of the page's
// in-memory file system, from where each MAKE run's files are offered as
// a zip.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "frontends/web/page_front_end.h"
#include "menu/program.h"

int main() {
    // Static, so that it outlives every way out of the program: in the
    // browser build Quit and fatal end the process where they are.
    static web::PageFrontEnd page;
    constexpr const char* folder = "/torvex";
    mkdir(folder, 0755);
    if (chdir(folder) != 0) {
        std::perror(folder);
        return 1;
    }
    platform::setFrontEnd(&page);
    return torvex::programMain();
}
