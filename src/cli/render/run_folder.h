// This machine's folder for the files a run keeps to itself (what it gives
// GNU parallel, what the hosts' checks print): made fresh in the temporary
// folder, $TMPDIR or else /tmp, and removed with everything in it at the end.
#pragma once

#include <string>

namespace torvex::cli {

class RunFolder {
  public:
    RunFolder() = default;
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    // Makes it.  Returns the empty text, or the one line that says why it
    // cannot be made.
    std::string make();
    // Absolute; it holds no quote or backslash, so that it goes into the
    // commands of ssh and rsync as it is.
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace torvex::cli
