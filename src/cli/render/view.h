// The camera a render sees the frames through.
//
// The scene files' own camera (in the setup file) has a 4:3 picture.  For
// another picture shape, and for --fit, each frame is rendered through a
// view file of its own, NAME000.view.pov, that includes the frame and then
// declares the render's camera: POV-Ray takes the last camera of a scene.
// The scene files stay as MAKE wrote them.
//
// --fit moves the scene camera along its own line of sight just so far
// that every frame's whole spiral, every sphere and cone of it, lies inside
// the picture with a small margin; one camera for the whole animation, so
// that the spiral does not jump from frame to frame.
#pragma once

#include <string>

#include "cli/render/frames.h"
#include "cli/render/options.h"
#include "cli/render/scene_shapes.h"

namespace torvex::cli {

// The part of the picture the spiral may fill, across and up: a margin of
// 5% of each half is left free.
constexpr double fitFill = 0.95;

struct RenderView {
    std::string camera = "scene";  // as the pictures' records name it: "scene" or "fit"
    std::string statement{};       // the camera the view files declare; empty: none
    SceneCamera placed{};          // where that camera stands
};

// The camera name the options ask for, as the records keep it.
std::string cameraAsked(const RenderOptions& options);

// Chooses the camera for the size and --fit, reading the setup file and,
// for --fit, every frame file; sets set.throughViews when the frames need
// views.
Refusal chooseView(const RenderOptions& options, FrameSet& set, RenderView& view);

// The view files of the frames to render, written when made and removed
// with it.
class ViewFiles {
  public:
    ViewFiles() = default;
    ~ViewFiles();
    ViewFiles(const ViewFiles&) = delete;
    ViewFiles& operator=(const ViewFiles&) = delete;

    // Returns the empty text, or what could not be written.
    std::string write(const FrameSet& set, const RenderView& view);

  private:
    std::vector<std::string> written_;
};

// Where a camera stands for every frame of the set with --fit: the camera
// of setup, moved along its line of sight, for a picture of aspect
// (width / height).  The empty text, or what stops it.
std::string fitCamera(const FrameSet& set, const SetupShapes& setup, double aspect,
                      SceneCamera& fitted);

}  // namespace torvex::cli
