/*
 * Decides which frames a run renders, going by the state of the pictures kept from before. wishOf
 * turns the options into the picture wished for; chooseFrames checks the frame ranges, refuses
 * pictures rendered otherwise unless forced, and fills toRender; framesNotCurrent lists what is
 * not current in the whole set. An index into kept is also the frame's index in the set, so the
 * two have to run in parallel.
 */
#include "cli/render/selection.h"

#include <algorithm>

#include "cli/arguments.h"
#include "cli/render/steps.h"
#include "cli/render/view.h"

namespace torvex::cli {

namespace {

// "the frames 0 to 35" of the set.
std::string frameSpan(const FrameSet& frames) {
    return frames.frames.size() == 1 ? "only frame 0"
                                     : "frames 0 to " + std::to_string(frames.frames.size() - 1);
}

// The frames asked, in frame order: those of --frames, or all of them.
// Returns the empty text, or what is wrong with --frames.
std::string framesAsked(const RenderOptions& options, const FrameSet& frames,
                        std::vector<std::size_t>& asked) {
    // Without ranges the flags start out true, which chooses the whole set.
    std::vector<bool> chosen(frames.frames.size(), options.frames.empty());
    for (const FrameRange& range : options.frames) {
        if (static_cast<std::size_t>(range.last) >= frames.frames.size()) {
            return "--frames: " + frames.name + " has " + frameSpan(frames) + ", no frame " +
                   std::to_string(range.last);
        }
        // Overlapping ranges set the same flags, so 3 to 5 and 4 to 6 give 3, 4, 5, 6 without
        // repeats. The check above covers last alone; first must not be beyond it.
        std::fill(chosen.begin() + range.first, chosen.begin() + range.last + 1, true);
    }
    for (std::size_t index = 0; index < chosen.size(); ++index) {
        if (chosen[index]) {
            asked.push_back(index);
        }
    }
    return {};
}

// "TRVX000.png was rendered at draft quality, not at normal quality as
// asked": only what differs, then what to do.
std::string otherwiseRendered(const Frame& frame, const PictureRecord& kept,
                              const PictureWish& wish) {
    std::string was;
    std::string asked;
    std::string keep;
    // Extends the three parts of the message in step, so that when size and quality both differ,
    // each part names both and the options stand side by side.
    const auto differ = [&](const std::string& keptText, const std::string& askedText,
                            const std::string& option) {
        was += (was.empty() ? "" : " and ") + keptText;
        asked += (asked.empty() ? "" : " and ") + askedText;
        keep += (keep.empty() ? "" : " ") + option;
    };
    if (kept.size != wish.size) {
        differ("at " + kept.size, "at " + wish.size, "--size " + kept.size);
    }
    if (kept.quality != wish.quality) {
        differ("at " + kept.quality + " quality", "at " + wish.quality + " quality",
               "--quality " + kept.quality);
    }
    if (kept.camera != wish.camera) {
        const auto camera = [](std::string_view name) {
            return name == "fit" ? std::string("with --fit")
                                 : std::string("with the scene's camera");
        };
        differ(camera(kept.camera), camera(wish.camera),
               kept.camera == "fit" ? "--fit" : "without --fit");
    }
    return frame.picture() + " was rendered " + was + ", not " + asked + " as asked: --force " +
           "renders every frame again; to keep the pictures, ask " + keep;
}

}  // namespace

PictureWish wishOf(const RenderOptions& options, OutputFormat format) {
    // Such a format leaves size and quality at their defaults, so the wish carries just the
    // camera.
    if (!takesSizeAndQuality(format)) {
        return {.camera = cameraAsked(options)};
    }
    return {sizeText({options.width, options.height}), std::string(qualityName(options.quality)),
            cameraAsked(options)};
}

Refusal chooseFrames(const RenderOptions& options, const PictureWish& wish,
                     const std::vector<KeptPicture>& kept, FrameSet& frames) {
    std::vector<std::size_t> asked;
    if (const std::string wrong = framesAsked(options, frames, asked); !wrong.empty()) {
        return {usageStatus, wrong};
    }
    if (!options.force) {
        // Looks at the whole set, not just the frames asked: a request for frames 0 to 5 is
        // refused when frame 20 was rendered otherwise. The record is dereferenced, so a picture
        // in this state must have one.
        for (std::size_t index = 0; index < kept.size(); ++index) {
            if (kept[index].state == PictureState::otherwise) {
                return {usageStatus,
                        otherwiseRendered(frames.frames[index], *kept[index].record, wish)};
            }
        }
    }
    // Frames join in rising order, as framesAsked lists them; force takes in those whose pictures
    // are current.
    for (const std::size_t index : asked) {
        if (options.force || kept[index].state != PictureState::current) {
            frames.toRender.push_back(index);
        }
    }
    return {};
}

// Takes no account of --frames: a frame that was not asked for is listed too while its picture is
// not current.
std::vector<std::size_t> framesNotCurrent(const std::vector<KeptPicture>& kept) {
    std::vector<std::size_t> left;
    for (std::size_t index = 0; index < kept.size(); ++index) {
        if (kept[index].state != PictureState::current) {
            left.push_back(index);
        }
    }
    return left;
}

}  // namespace torvex::cli
