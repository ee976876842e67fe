// The files the ray tracers finish writing in the frames' folder, as the
// kernel tells of them (inotify): POV-Ray writes a picture in one go once
// it is rendered, and then takes about 0.35 s more to end, so a picture
// can be taken as soon as it is closed.
#pragma once

#include <string>
#include <vector>

namespace torvex::cli {

class PictureWatch {
  public:
    PictureWatch();  // watches the current folder
    ~PictureWatch();
    PictureWatch(const PictureWatch&) = delete;
    PictureWatch& operator=(const PictureWatch&) = delete;

    // What a wait can poll; -1 when the folder cannot be watched, and then
    // pictures are taken only when their ray tracer ended.
    int fd() const { return fd_; }
    // The names of the files closed after writing since the last call.
    std::vector<std::string> closedFiles();

  private:
    int fd_ = -1;
};

}  // namespace torvex::cli
