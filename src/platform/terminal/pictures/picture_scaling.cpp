/*
 * Resizes a fixed-size picture of colour numbers and works out its size and position in a terminal
 * grid. PlacePicture is plain arithmetic and reports width and height 0 when nothing fits;
 * ScalePicture raises such sizes to 1, so a caller has to test for 0 itself. ScalePicture cuts the
 * source into blocks with SourceSpan and picks one pixel per block by a rank table built at
 * compile time.
 */
#include "platform/terminal/pictures/picture_scaling.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr uint8_t kGround = 3;  // cyan
constexpr uint8_t kRed = 4;
constexpr uint8_t kWhite = 15;
// Must equal the largest rank MakeRanks hands out: the row loop in ScalePicture stops once it is
// reached, so a higher rank further down would be missed.
constexpr uint8_t kBestRank = 3;

// rank[priority][colour]: the highest rank in a block wins.
struct RankTable {
  uint8_t rank[2][16];
};
constexpr RankTable MakeRanks() {
  RankTable table{};
  for (int colour = 0; colour < 16; ++colour) {
    const uint8_t other = colour == kGround ? 0 : 1;
    table.rank[0][colour] = other;
    table.rank[1][colour] = other;
  }
  table.rank[static_cast<int>(ScalePriority::kLinesFirst)][kRed] = 3;
  table.rank[static_cast<int>(ScalePriority::kLinesFirst)][kWhite] = 2;
  table.rank[static_cast<int>(ScalePriority::kDiscsFirst)][kWhite] = 3;
  table.rank[static_cast<int>(ScalePriority::kDiscsFirst)][kRed] = 2;
  return table;
}
constexpr RankTable kRanks = MakeRanks();

// Source block [begin, end) of target index `t` out of `size` over `source` pixels.
struct Span {
  int begin, end;
};
Span SourceSpan(int t, int size, int source) {
  // Each block's end is the next one's begin, so a reduction skips no source pixel: 640 pixels
  // onto 400 give t = 1 the block [1, 3). Onto 1280, t = 0 gives [0, 0), which the max below
  // widens to [0, 1).
  const int begin = static_cast<int>(int64_t{t} * source / size);
  const int end = static_cast<int>(int64_t{t + 1} * source / size);
  return {begin, std::max(end, begin + 1)};
}

// Enlarged at most this many times (2560 x 1920): past that a picture only
// costs memory and time, and a terminal that claims more room may be lying.
constexpr int64_t kLargestFactor = 4;

}  // namespace

void ScalePicture(const PixelImage& image, int width, int height, ScalePriority priority,
                  ScaledImage& out) {
  out.width = std::max(width, 1);
  out.height = std::max(height, 1);
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  const uint8_t* rank = kRanks.rank[static_cast<int>(priority)];

  std::vector<Span> columns(static_cast<std::size_t>(out.width));
  for (int tx = 0; tx < out.width; ++tx) columns[tx] = SourceSpan(tx, out.width, kGraphicsWidth);

  uint8_t* target = out.pixels.data();
  for (int ty = 0; ty < out.height; ++ty) {
    const Span rows = SourceSpan(ty, out.height, kGraphicsHeight);
    // With at least as many target columns as source columns no column block is wider than one
    // pixel, so a single source row leaves nothing to rank.
    if (rows.end - rows.begin == 1 && out.width >= kGraphicsWidth) {
      // Enlarging: every block is one pixel.
      const uint8_t* source = image.pixels[rows.begin];
      for (int tx = 0; tx < out.width; ++tx) *target++ = source[columns[tx].begin];
      continue;
    }
    for (int tx = 0; tx < out.width; ++tx) {
      const Span block = columns[tx];
      uint8_t best = image.pixels[rows.begin][block.begin];
      for (int y = rows.begin; y < rows.end && rank[best] < kBestRank; ++y) {
        for (int x = block.begin; x < block.end; ++x) {
          const uint8_t colour = image.pixels[y][x];
          if (rank[colour] > rank[best]) best = colour;
        }
      }
      *target++ = best;
    }
  }
}

PicturePlacement PlacePicture(PictureKind kind, int terminalColumns, int terminalRows,
                              int cellWidth, int cellHeight, int maxWidth, int maxHeight) {
  PicturePlacement place{1, 1, 0, 0, 0, 0};
  if (kind == PictureKind::kCells) {
    cellWidth = 1;
    cellHeight = 2;
  }
  // A sixel that reaches the bottom row scrolls the terminal on most of them.
  const int usableRows = kind == PictureKind::kSixel ? terminalRows - 1 : terminalRows;
  if (terminalColumns <= 0 || usableRows <= 0 || cellWidth <= 0 || cellHeight <= 0) return place;

  int64_t areaWidth = int64_t{terminalColumns} * cellWidth;
  int64_t areaHeight = int64_t{usableRows} * cellHeight;
  if (maxWidth > 0) areaWidth = std::min<int64_t>(areaWidth, maxWidth);
  if (maxHeight > 0) areaHeight = std::min<int64_t>(areaHeight, maxHeight);

  int64_t width = 0;
  int64_t height = 0;
  const int64_t factor =
      std::min({areaWidth / kGraphicsWidth, areaHeight / kGraphicsHeight, kLargestFactor});
  if (factor >= 1) {
    width = kGraphicsWidth * factor;
    height = kGraphicsHeight * factor;
  } else if (kind == PictureKind::kSixel) {
    // Whole units stay within both limits: 500 x 400 gives min(62, 66) = 62, so 496 x 372.
    const int64_t units = std::min(areaWidth / 8, areaHeight / 6);
    width = 8 * units;
    height = 6 * units;
  } else {
    height = std::min(areaHeight, areaWidth * 3 / 4);
    // Made even before the width is derived from it: an area of 50 x 48 gives 37, then 36, and a
    // width of 48.
    if (kind == PictureKind::kCells) height -= height % 2;
    width = height * 4 / 3;
  }
  if (width <= 0 || height <= 0) return place;

  place.width = static_cast<int>(width);
  place.height = static_cast<int>(height);
  // Rounded up so that a partly covered cell counts: 640 pixels in 9-pixel cells take 72 columns.
  place.columns = (place.width + cellWidth - 1) / cellWidth;
  place.rows = (place.height + cellHeight - 1) / cellHeight;
  place.column = (terminalColumns - place.columns) / 2 + 1;
  place.row = (usableRows - place.rows) / 2 + 1;
  return place;
}
