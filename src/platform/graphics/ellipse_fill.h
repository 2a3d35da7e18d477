#pragma once
// Filled ellipses and pie sectors over the plain pixel buffer, clipped to it.
//
// The ellipse centred on (cx, cy) with radii rx, ry holds the pixels (cx + dx,
// cy + dy) with dx² ry² + dy² rx² <= rx² ry² + rx ry min(rx, ry), in integers:
// the ellipse equation widened by less than a pixel, so that it reaches exactly
// cx ± rx and cy ± ry, is symmetric about its centre, and a circle is the same
// turned a quarter. Its outline is the ring of its pixels that have a left,
// right, upper or lower neighbour outside it.

#include <cstdint>

#include "platform/graphics/pixel_image.h"

struct EllipseColours {
  uint8_t fill;
  uint8_t outline;
};

void FillEllipse(PixelImage& image, int cx, int cy, int rx, int ry, EllipseColours colours);

// The part of that ellipse between two angles, in degrees counter-clockwise
// from 3 o'clock with y up on the screen, from `startAngle` round to
// `endAngle`; the outline adds the two radii. A sweep of 360 or more is the
// whole ellipse.
void FillPieSector(PixelImage& image, int cx, int cy, int startAngle, int endAngle, int rx, int ry,
                   EllipseColours colours);
