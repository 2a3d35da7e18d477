#pragma once
// The 640 x 480 picture at the size a terminal shows it, and where it goes.
//
// Scaling never averages: a 16-colour picture of 1-pixel lines would fade into
// the ground. Each target pixel takes one pixel of its source block, chosen by
// colour priority, so lines, discs and labels survive a reduction. Enlarging
// by a whole factor repeats each pixel exactly.
//
// Placement works in terminal cells, 1-based, top-left (1,1); a placement
// covers columns column..column+columns-1 and rows row..row+rows-1.

#include <cstdint>
#include <vector>

#include "platform/graphics/pixel_image.h"

// Row-major colour numbers 0..15, width * height of them.
struct ScaledImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

// Which colours win a source block when the picture shrinks. After the two
// named colours, any colour but the ground (cyan, 3) beats the ground; among
// equals the block's first pixel in reading order wins.
enum class ScalePriority {
  kLinesFirst,  // red, then white: pixel pictures, where labels are red pixels on white discs
  kDiscsFirst,  // white, then red: the text-cell picture, where labels go out as characters
};

// `out` becomes width x height (both at least 1). Target pixel (tx,ty) takes
// the source block x in [tx*640/width, (tx+1)*640/width), likewise y, widened
// to one pixel when empty (enlargement).
void ScalePicture(const PixelImage& image, int width, int height, ScalePriority priority,
                  ScaledImage& out);

enum class PictureKind { kKitty, kSixel, kCells };

struct PicturePlacement {
  int column, row;    // 1-based top-left cell
  int columns, rows;  // cells covered
  int width, height;  // pixels; for kCells half-block pixels (1 x 2 per cell)
};

// The largest 4:3 picture in the terminal's text area, centred in whole cells.
// When the area holds 640 x 480 or more the picture is 640 x 480 times the
// largest whole factor that fits, at most 4 (2560 x 1920); otherwise it is
// reduced to the largest 4:3 size that fits, its width floor(height * 4 / 3).
// maxWidth x maxHeight bounds the area in pixels (0 = no bound): the largest
// sixel image, the text area the tty reports.
//   kKitty uses every row.
//   kSixel keeps the bottom row free (a sixel touching it scrolls most
//     terminals), and a reduced sixel is 8k x 6k, so its height is whole bands
//     and its shape exactly 4:3.
//   kCells ignores the cell size: a cell is one pixel wide and two high, and a
//     half-cell is taken as square. The height is whole cells (even).
// A terminal too small for any picture gets width = height = 0.
PicturePlacement PlacePicture(PictureKind kind, int terminalColumns, int terminalRows,
                              int cellWidth, int cellHeight, int maxWidth, int maxHeight);
