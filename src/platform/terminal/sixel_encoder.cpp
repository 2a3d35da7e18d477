/*
 * Turns a picture of colour numbers into sixel text, appended to the caller's string. One sweep
 * over the pixels finds the colours that need a palette entry; then each six-row band gathers a
 * bit mask per colour and column, fills itself with its commonest colour and overlays the others
 * through AppendMasks and AppendRun. The mask storage is shared by all bands, so each mask has to
 * be zeroed before the next band sets its bits.
 */
#include "platform/terminal/sixel_encoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/console/vga_palette.h"
#include "platform/terminal/render_sgr.h"

namespace {

constexpr int kBandRows = 6;
constexpr int kLongestRepeat = 255;  // some decoders stop counting there
constexpr char kSixelBase = 63;      // '?': no pixel set

// Adding 127 rounds to the nearest percent: 170 gives 17127 / 255 = 67, where plain division would
// give 66.
int Percent(uint8_t value) {
  return (value * 100 + 127) / 255;
}

void AppendRun(std::string& out, char sixel, int count) {
  // A run of 600 goes out as 255, 255 and 90; the strict comparison leaves 1 to 255 for the code
  // below.
  for (; count > kLongestRepeat; count -= kLongestRepeat) {
    out += "!255";
    out += sixel;
  }
  if (count >= 4) {
    out += '!';
    AppendNumber(out, count);
    out += sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

// One colour's sixels over a band, trailing empty ones dropped.
void AppendMasks(std::string& out, const uint8_t* masks, int width) {
  int end = width;
  while (end > 0 && masks[end - 1] == 0) --end;
  int x = 0;
  while (x < end) {
    const uint8_t mask = masks[x];
    int run = 1;
    while (x + run < end && masks[x + run] == mask) ++run;
    // A mask is at most 63, so the character stays within '?' to '~'.
    AppendRun(out, static_cast<char>(kSixelBase + mask), run);
    x += run;
  }
}

void AppendColourSelect(std::string& out, int colour) {
  out += '#';
  AppendNumber(out, colour);
}

}  // namespace

void EncodeSixel(const ScaledImage& image, std::string& out) {
  const int width = image.width;
  const int height = image.height;
  if (width <= 0 || height <= 0) return;
  const uint8_t* pixels = image.pixels.data();
  // Rounded up to take in a partial last band: 400 rows make 67 bands, the last with 4 rows.
  const int bandCount = (height + kBandRows - 1) / kBandRows;
  out.reserve(out.size() + 256 + static_cast<std::size_t>(bandCount) * (width + 96));

  out += "\x1bP9;1;0q\"1;1;";
  AppendNumber(out, width);
  out += ';';
  AppendNumber(out, height);

  bool used[16] = {};
  for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i)
    used[pixels[i] & 15] = true;
  for (int colour = 0; colour < 16; ++colour) {
    if (!used[colour]) continue;
    AppendColourSelect(out, colour);
    out += ";2;";
    AppendNumber(out, Percent(kVgaRgb[colour].red));
    out += ';';
    AppendNumber(out, Percent(kVgaRgb[colour].green));
    out += ';';
    AppendNumber(out, Percent(kVgaRgb[colour].blue));
  }

  // masks[colour * width + x]: the band's six bits of that colour in column x.
  std::vector<uint8_t> masks(static_cast<std::size_t>(16) * width, 0);
  uint8_t* colourMasks[16];
  for (int colour = 0; colour < 16; ++colour)
    colourMasks[colour] = masks.data() + static_cast<std::size_t>(colour) * width;

  for (int band = 0; band < bandCount; ++band) {
    const int top = band * kBandRows;
    const int rows = std::min(kBandRows, height - top);
    int counts[16] = {};
    for (int r = 0; r < rows; ++r) {
      const uint8_t* row = pixels + static_cast<std::size_t>(top + r) * width;
      // The lowest bit is the band's top row.
      const auto bit = static_cast<uint8_t>(1u << r);
      for (int x = 0; x < width; ++x) {
        const int colour = row[x] & 15;
        colourMasks[colour][x] |= bit;
        ++counts[colour];
      }
    }
    // On a tie the lowest colour number wins, as max_element returns the first maximum.
    const int ground = static_cast<int>(std::max_element(counts, counts + 16) - counts);

    if (band > 0) out += '-';
    AppendColourSelect(out, ground);
    // Only the rows that exist are set: 6 rows give 63 + 63 = '~', 4 rows give 63 + 15 = 'N'.
    AppendRun(out, static_cast<char>(kSixelBase + (1 << rows) - 1), width);
    // The fill never reads the ground's mask, but its bits would otherwise carry into the next
    // band.
    std::memset(colourMasks[ground], 0, static_cast<std::size_t>(width));
    for (int colour = 0; colour < 16; ++colour) {
      if (counts[colour] == 0 || colour == ground) continue;
      out += '$';
      AppendColourSelect(out, colour);
      AppendMasks(out, colourMasks[colour], width);
      std::memset(colourMasks[colour], 0, static_cast<std::size_t>(width));
    }
  }
  out += "\x1b\\";
}
