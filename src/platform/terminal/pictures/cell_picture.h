#pragma once
// The picture as text cells, for terminals without pixels. Each cell shows two
// half-block pixels, the upper in the foreground and the lower in the
// background of one block glyph, reduced with discs first; then the texts
// written on the picture go out as real characters over the cells they were
// centred on, in their own colour on the colour they stand on (a label red on
// its white disc). Where a character cell is wider or narrower than a glyph,
// the text's own pixels are kept out of the cells around its characters, and
// a text drawn inside the picture keeps every character inside the placement.
//
// A text is shown only while some pixel of its 8 x 8-per-character box still
// has its colour: one painted over entirely by a later disc is gone from the
// picture, so it is gone here too. Texts go in list order, later over earlier,
// and are clipped to the placement. Each row is reached by its own CUP, so the
// output never relies on autowrap and never touches a cell outside the
// placement. Bytes are printable UTF-8 and our own CSI sequences only; SGR
// goes out where it changes, and the output ends with SGR 0.

#include <string>

#include "platform/graphics/pixel_image.h"
#include "platform/terminal/output/screen_renderer.h"
#include "platform/terminal/pictures/picture_scaling.h"

// `place` comes from PlacePicture(PictureKind::kCells, ...). Appends to `out`.
void RenderCellPicture(const PixelImage& image, const PictureText* texts, int textCount,
                       const PicturePlacement& place, ColourMode mode, std::string& out);
