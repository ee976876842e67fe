/*
 * Decides whether the frames need another camera than the setup file's, works it out and writes it
 * as POV-Ray text. chooseView comes first and fills the RenderView and set.throughViews; for --fit
 * it calls fitCamera, which goes through the shapes of every frame, not just of those to render.
 * ViewFiles::write then makes a view for each frame to render, and the destructor deletes them, so
 * that object must live until the rendering is over.
 */
#include "cli/render/view.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "cli/arguments.h"
#include "spiral/setting_texts.h"

namespace torvex::cli {

namespace {

constexpr int failedStatus = 1;

// The width is up times width / height, which keeps pixels square: 1920x1080 with an up of 1 gives
// "1920/1080 * 1", left for POV-Ray to work out. Only the z of location and look_at is used, so
// the camera stands on the z axis. look_at comes last because POV-Ray turns the vectors given
// before it.
std::string cameraStatement(const SceneCamera& camera, const RenderOptions& options) {
    // The picture plane as wide as the picture is against its height.
    const std::string right = std::to_string(options.width) + "/" + std::to_string(options.height) +
                              " * " + shortestText(camera.up);
    return "camera {\n"
           "   location  <0, 0, " +
           shortestText(camera.location.z) +
           ">\n"
           "   direction <0, 0, " +
           shortestText(camera.direction) +
           ">\n"
           "   up        <0, " +
           shortestText(camera.up) +
           ", 0>\n"
           "   sky        y\n"
           "   right     <" +
           right +
           ", 0, 0>\n"
           "   look_at   <0, 0, " +
           shortestText(camera.lookAt.z) + ">\n}\n";
}

// Multiplied crosswise to stay in whole numbers: 800x600 gives 2400 on both sides.
bool fourByThree(const RenderOptions& options) {
    return options.width * 3 == options.height * 4;
}

}  // namespace

std::string cameraAsked(const RenderOptions& options) {
    return options.fit ? "fit" : "scene";
}

// Needs setup.camera to be set, which chooseView checks first. fitted is written only on success.
std::string fitCamera(const FrameSet& set, const SetupShapes& setup, double aspect,
                      SceneCamera& fitted) {
    const SceneCamera& camera = *setup.camera;
    // The picture's half width and half height at a distance of 1.
    const double across = fitFill * aspect * camera.up / (2.0 * camera.direction);
    // With up 1, direction 1 and aspect 4/3, across is about 0.633 and upward 0.475. A point at y
    // = 0.95, z = 0 then asks for a distance of 0.95 / 0.475 = 2, that is a camera at z = -2.
    const double upward = fitFill * camera.up / (2.0 * camera.direction);
    // A point is in the picture when |x| <= across * (z - camera z), and so
    // for y: for each of the four sides, the camera must stand at least
    // (a * p) / t behind z = 0 for every point p of every shape, where a is
    // the side's (±1, 0, -t) or (0, ±1, -t).
    const std::array<std::pair<Point3, double>, 4> sides = {{
        {{1.0, 0.0, -across}, across},
        {{-1.0, 0.0, -across}, across},
        {{0.0, 1.0, -upward}, upward},
        {{0.0, -1.0, -upward}, upward},
    }};
    double distance = -camera.lookAt.z;  // never past the point it looks at
    for (const Frame& frame : set.frames) {
        const std::string problem = readFrameShapes(frame.scene, setup, [&](const Shape& shape) {
            for (const auto& [side, slope] : sides) {
                distance = std::max(distance, farthestAlong(shape, side) / slope);
            }
        });
        if (!problem.empty()) {
            return problem;
        }
    }
    fitted = camera;
    // The distance counts backwards from z = 0, hence the sign. Direction and up stay as they
    // were, so the angle of view does not change.
    fitted.location.z = -distance;
    return {};
}

Refusal chooseView(const RenderOptions& options, FrameSet& set, RenderView& view) {
    // Set before the early returns, so the camera's name is known even when no statement is made.
    view = {.camera = cameraAsked(options)};
    if (set.format == outputVivid) {
        if (options.fit) {
            return {usageStatus, "--fit: " + set.setupFile + " and its frames are Vivid's, " +
                                     "whose camera --fit cannot move"};
        }
        return {};
    }
    // Nothing to render needs no camera.
    if (set.toRender.empty() || (!options.fit && fourByThree(options))) {
        // 1600x1200 without --fit ends here and keeps the scene's own camera; 1920x1080 goes on,
        // as 5760 is not 4320.
        return {};
    }
    SetupShapes setup;
    if (const std::string problem = readSetupShapes(set.setupFile, setup); !problem.empty()) {
        return {failedStatus, problem};
    }
    const std::string what = options.fit ? "--fit"
                                         : "--size " + std::to_string(options.width) + "x" +
                                               std::to_string(options.height);
    // The setup file can be read without a problem and still give no camera; the steps below
    // dereference it.
    if (!setup.camera) {
        return {failedStatus, what + ": the camera of " + set.setupFile +
                                  " is not the one torvex make writes, and only that one can " +
                                  "be turned to another picture shape or moved"};
    }
    // Without --fit the camera stays in this place, and only the shape of its picture changes.
    view.placed = *setup.camera;
    if (options.fit) {
        const double aspect = static_cast<double>(options.width) / options.height;
        if (const std::string problem = fitCamera(set, setup, aspect, view.placed);
            !problem.empty()) {
            return {failedStatus, "--fit: " + problem};
        }
    }
    // Built from the placed camera, so it has to come after fitCamera has moved it.
    view.statement = cameraStatement(view.placed, options);
    set.throughViews = true;
    return {};
}

ViewFiles::~ViewFiles() {
    std::error_code ignored;
    // The error code keeps remove from throwing out of a destructor, for instance when the file
    // was never made.
    for (const std::string& file : written_) {
        std::filesystem::remove(file, ignored);
    }
}

std::string ViewFiles::write(const FrameSet& set, const RenderView& view) {
    if (!set.throughViews) {
        return {};
    }
    for (const std::size_t index : set.toRender) {
        const Frame& frame = set.frames[index];
        // Noted before the file is opened, so that one written only in part is removed too.
        written_.push_back(frame.view());
        std::ofstream out(frame.view());
        out << "// " << frame.view() << ": " << frame.scene
            << " through the camera of torvex render\n"
            << "#include \"" << frame.scene << "\"\n"
            << view.statement;
        out.close();
        // Tested after close, because the last text may reach the disk only then and a failure
        // would show no earlier.
        if (!out) {
            return "cannot write " + frame.view() + ": " + std::strerror(errno);
        }
    }
    return {};
}

}  // namespace torvex::cli
