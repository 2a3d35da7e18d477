#pragma once
// The line rasteriser: integer code over a plain pixel buffer, clipped to the
// 640 x 480 image (pixel coordinates, (0,0) top-left, both ends inclusive).
//
// The rule: along the major axis (the one with the larger extent, x on a tie)
// every coordinate from one end to the other gets one pixel, whose minor
// coordinate is the ideal line's, rounded, halves going to the larger value.
// The ends are first put in order of growing major coordinate, so a line and
// its reverse set the same pixels. Clipping keeps exactly the pixels of the
// unclipped line that fall on the image, however far outside the ends are.

#include <cstdint>

#include "platform/graphics/pixel_image.h"

void DrawLine(PixelImage& image, int x1, int y1, int x2, int y2, uint8_t colour);
