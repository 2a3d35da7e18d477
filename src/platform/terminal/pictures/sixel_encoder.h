#pragma once
// Sixel for a scaled 16-colour picture: DCS with P1=9 (square pixels) and
// raster attributes 1:1 and W x H, colour registers 0, 1, ... for the colours
// used (in percent), then one band per six rows.
//
// A band goes out in passes, each left to right, '$' between them. The first
// pass paints every column whole in one colour of it; the later passes paint
// the column's other colours exactly over it (a later sixel overwrites), one
// colour per column and pass, changing colour mid-pass rather than starting a
// pass of their own. So the ground costs a few full runs per band, not one
// sixel per column it shows in. Each band is laid out two ways (columns of one
// colour such as a disc's middle in the first pass or deferred to the next)
// and the shorter is kept. Runs of four or more equal sixels go out as !n (n
// at most 255), trailing empty sixels are dropped, '-' separates bands (none
// after the last), and a colour stays selected across passes and bands. The
// last band is padded: rows below the picture are never painted.

#include <string>

#include "platform/terminal/pictures/picture_scaling.h"

// Appends the whole sequence, ESC P ... ESC \, to `out`; nothing for an empty image.
void EncodeSixel(const ScaledImage& image, std::string& out);
