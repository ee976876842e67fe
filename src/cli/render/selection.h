// Which frames a run renders: those asked (all, or those of --frames)
// whose picture is not current, or all of them with --force; and whether
// pictures kept at another size, quality or camera stand in its way.
#pragma once

#include <cstddef>
#include <vector>

#include "cli/render/frames.h"
#include "cli/render/options.h"

namespace torvex::cli {

// What each picture is to be, by the options.
PictureWish wishOf(const RenderOptions& options, OutputFormat format);

// Sets frames.toRender, by the pictures kept (keptPictures).  The refusal
// when --frames names a frame the set lacks, or a picture was rendered
// otherwise than wished (unless --force).
Refusal chooseFrames(const RenderOptions& options, const PictureWish& wish,
                     const std::vector<KeptPicture>& kept, FrameSet& frames);

// The frames whose picture is not current: missing, of an older scene or
// setup file, or rendered otherwise.
std::vector<std::size_t> framesNotCurrent(const std::vector<KeptPicture>& kept);

}  // namespace torvex::cli
