#pragma once
// Sixel for a scaled 16-colour picture: DCS with P1=9 (square pixels) and
// raster attributes 1:1 and W x H, colour registers numbered as the VGA
// colours (only those used, in percent), then one band per six rows.
//
// Within a band the colour with the most pixels is painted first over the
// whole band width, and every other colour present paints its own pixels on
// top: a later colour overwrites, so the ground costs a few bytes per band
// instead of one character for every column it shows in. Runs of four or more
// equal sixels go out as !n (n at most 255), trailing empty sixels are dropped,
// '$' returns between colours, '-' separates bands (none after the last). The
// last band is padded: rows below the picture are never painted.

#include <string>

#include "platform/terminal/picture_scaling.h"

// Appends the whole sequence, ESC P ... ESC \, to `out`; nothing for an empty image.
void EncodeSixel(const ScaledImage& image, std::string& out);
