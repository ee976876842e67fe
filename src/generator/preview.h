// The wireframe preview of a run: every side of every level and layer as a
// line in the preview area, one color per level, and the frame counter.
//
// Each frame is drawn on the hidden page and shown by the page flip at the
// start of the next one, so the user never sees a frame being drawn.
// Spheres, cones, their radii and the connecting cones are not drawn.
#pragma once

#include <cstdint>

#include "base/allocation.h"
#include "spiral/geometry.h"

namespace torvex {

// The centre of the spiral in viewport coordinates: half the preview
// area's width and height (168 and 124 on the 640x350 screen).  Set by
// preparePreviewArea.
extern int previewHalfWidth;
extern int previewHalfHeight;

// The depth, in plane units, that layer d takes in the preview: 0.1 per
// layer.  It only shows when the picture is tilted about axis 0 or 1.
constexpr double previewLayerOffset(int layer) {
    return (layer * 15.0) / 150.0;
}

// Level l is drawn in palette color l + 1.  The palette has 15 colors
// besides the black background, so from level 15 on they repeat from 1.
constexpr int previewLevelColor(int level) {
    return level % 15 + 1;
}

// The preview area as the viewport, clipping on; the first step of a run.
void preparePreviewArea();

// Flips the pages once and blackens the preview area of the new drawing
// page; once per run, after the setup file.
void clearPreviewForRun();

// Flips the pages (the frame drawn before is shown), clears the preview
// area of the new drawing page and writes "Count: <frameIndex + 1>",
// formatted in nameBuffer, at (5, 10) in white.
void beginPreviewFrame(int frameIndex, TextBuffer& nameBuffer);

void setPreviewLevelColor(int level);

// Draws the side from stored corner p to stored corner q once per layer,
// each layer's copy at its preview depth and turned by the frame's turn.
// Without a tilt (no axis, or axis 2) the depth cannot move a pixel, so the
// line is drawn once for all layers.
void drawPreviewSide(const Vector4& p, const Vector4& q, int layers, const AxisTurn& turn);

// The lines drawPreviewSide draws for one side.
int previewLinesPerSide(int layers, const AxisTurn& turn);

// The viewport back to the whole screen, clipping on; the last step of a run.
void finishPreview();

}  // namespace torvex
