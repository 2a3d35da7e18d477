#include "platform/terminal/pictures/sixel_encoder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/console/vga_palette.h"
#include "platform/terminal/output/render_sgr.h"

namespace {

constexpr int kBandRows = 6;
constexpr int kLongestRepeat = 16384;  // wider than any picture we send: one run per row
constexpr char kSixelBase = 63;        // '?': no pixel set
constexpr int kLongestBridge = 64;     // columns; about a disc with room to spare

int Percent(uint8_t value) {
  return (value * 100 + 127) / 255;
}

void AppendRun(std::string& out, char sixel, int count) {
  for (; count > kLongestRepeat; count -= kLongestRepeat) {
    out += "!16384";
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

// Writes the sixels of one band's passes left to right. Runs of the same
// sixel in the same colour merge; an empty sixel is the same in every colour,
// so a colour is selected only when a set sixel needs it, and the selection
// carries over '$' and '-' as it does in the terminal.
class PassWriter {
 public:
  PassWriter(std::string& out, const int* registers, int selected)
      : out_(out), registers_(registers), selected_(selected) {}

  void Put(int colour, char sixel, int count = 1) {
    if (sixel != kSixelBase && colour != selected_) {
      Flush();
      out_ += '#';
      AppendNumber(out_, registers_[colour]);
      selected_ = colour;
    } else if (sixel == runSixel_) {
      runLength_ += count;
      return;
    } else {
      Flush();
    }
    runSixel_ = sixel;
    runLength_ = count;
  }

  // The end of a pass: trailing empty sixels are dropped.
  void Finish() {
    if (runSixel_ != kSixelBase) Flush();
    runLength_ = 0;
    runSixel_ = 0;
  }

  int Selected() const { return selected_; }

 private:
  void Flush() {
    if (runLength_ > 0) AppendRun(out_, runSixel_, runLength_);
    runLength_ = 0;
  }

  std::string& out_;
  const int* registers_;
  int selected_;
  char runSixel_ = 0;
  int runLength_ = 0;
};

// Bits set in eight bytes of six-bit masks, without a popcount instruction
// (not in the baseline instruction set, and libgcc's stand-in is a call).
int CountBits(uint64_t word) {
  word = (word & 0x1515151515151515) + (word >> 1 & 0x1515151515151515);  // pairs, 0..2
  word = (word & 0x0303030303030303) + (word >> 2 & 0x0303030303030303) +
         (word >> 4 & 0x0303030303030303);  // each byte 0..6
  return static_cast<int>(word * 0x0101010101010101 >> 56);
}

// Pixels set in a band's masks, eight columns at a time.
int CountBits(const uint8_t* masks, int width) {
  int count = 0;
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    uint64_t word;
    std::memcpy(&word, masks + x, sizeof word);
    count += CountBits(word);
  }
  for (; x < width; ++x) count += CountBits(uint64_t{masks[x]});
  return count;
}

// The colours in the picture as bits. Eight pixels at a time: a word equal to
// the one before adds nothing, so long runs cost one compare per eight pixels.
unsigned UsedColours(const uint8_t* pixels, std::size_t count) {
  unsigned used = 0;
  uint64_t previous = 0;
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    uint64_t word;
    std::memcpy(&word, pixels + i, sizeof word);
    if (i > 0 && word == previous) continue;
    previous = word;
    for (int k = 0; k < 8; ++k) used |= 1u << (pixels[i + k] & 15);
  }
  for (; i < count; ++i) used |= 1u << (pixels[i] & 15);
  return used;
}

void AppendColourSelect(std::string& out, int colour) {
  out += '#';
  AppendNumber(out, colour);
}

// Exactly one bit: std::has_single_bit is a library call without a popcount instruction.
bool SingleColour(unsigned bits) {
  return bits != 0 && (bits & (bits - 1)) == 0;
}

// One band's colours: their masks, the band's colours most pixels first, and
// each column's colours as bits.
struct Band {
  int width;
  int rows;
  const uint8_t* const* masks;  // [colour][x]
  int order[16];
  int orderCount;
  const uint16_t* columnColours;

  int FirstOf(unsigned bits) const {
    for (int k = 0; k < orderCount; ++k)
      if (bits >> order[k] & 1) return order[k];
    return 0;
  }
};

// One band's passes. The first pass paints every column whole in one of its
// colours: the passes after it paint their own pixels over it, exact, so the
// first pass's sixels are all full and its runs long. Every pass keeps its
// colour while the columns have it, else takes the band's most common colour
// left in the column. With `deferSingles` the first pass leaves columns of
// one colour other than the ground (a disc across lines) to the next pass,
// where that colour has its run anyway, bridging them when its own colour
// comes back right after. Returns the colour selected at the end.
int AppendBand(const Band& band, bool deferSingles, const int* registers, int selected,
               std::vector<uint16_t>& left, std::string& out) {
  const int width = band.width;
  left.assign(band.columnColours, band.columnColours + width);
  PassWriter writer(out, registers, selected);
  const auto full = static_cast<char>(kSixelBase + (1 << band.rows) - 1);
  const unsigned groundBit = band.orderCount > 0 ? 1u << band.order[0] : 0;
  int colour = selected;
  unsigned stillLeft = 0;
  for (int x = 0; x < width; ++x) {
    const unsigned bits = left[x];
    if (colour >= 0 && (bits >> colour & 1) != 0) {
      left[x] = static_cast<uint16_t>(bits & ~(1u << colour));
      stillLeft |= left[x];
      writer.Put(colour, full);
      continue;
    }
    if (deferSingles && SingleColour(bits) && bits != groundBit) {
      int end = x;
      while (end < width && end - x < kLongestBridge && SingleColour(left[end]) &&
             left[end] != groundBit && (colour < 0 || (left[end] >> colour & 1) == 0))
        ++end;
      const bool bridge = colour >= 0 && end < width && (left[end] >> colour & 1) != 0;
      for (; x < end; ++x) {
        stillLeft |= left[x];
        writer.Put(colour, bridge ? full : kSixelBase);
      }
      --x;
      continue;
    }
    colour = band.FirstOf(bits);
    left[x] = static_cast<uint16_t>(bits & ~(1u << colour));
    stillLeft |= left[x];
    writer.Put(colour, full);
  }
  writer.Finish();

  while (stillLeft != 0) {
    out += '$';
    colour = writer.Selected();
    stillLeft = 0;
    for (int x = 0; x < width; ++x) {
      const unsigned bits = left[x];
      if (bits == 0) {
        writer.Put(colour, kSixelBase);
        continue;
      }
      if (colour < 0 || (bits >> colour & 1) == 0) colour = band.FirstOf(bits);
      left[x] = static_cast<uint16_t>(bits & ~(1u << colour));
      stillLeft |= left[x];
      writer.Put(colour, static_cast<char>(kSixelBase + band.masks[colour][x]));
    }
    writer.Finish();
  }
  return writer.Selected();
}

}  // namespace

void EncodeSixel(const ScaledImage& image, std::string& out) {
  const int width = image.width;
  const int height = image.height;
  if (width <= 0 || height <= 0) return;
  const uint8_t* pixels = image.pixels.data();
  const int bandCount = (height + kBandRows - 1) / kBandRows;
  out.reserve(out.size() + 256 + static_cast<std::size_t>(bandCount) * (width + 96));

  out += "\x1bP9;1;0q\"1;1;";
  AppendNumber(out, width);
  out += ';';
  AppendNumber(out, height);

  // Registers count up from 0 over the colours used: with at most ten of them
  // every selection is two bytes.
  const unsigned used = UsedColours(pixels, static_cast<std::size_t>(width) * height);
  int registers[16] = {};
  int registerCount = 0;
  for (int colour = 0; colour < 16; ++colour) {
    if ((used >> colour & 1) == 0) continue;
    registers[colour] = registerCount;
    AppendColourSelect(out, registerCount++);
    out += ";2;";
    AppendNumber(out, Percent(kVgaRgb[colour].red));
    out += ';';
    AppendNumber(out, Percent(kVgaRgb[colour].green));
    out += ';';
    AppendNumber(out, Percent(kVgaRgb[colour].blue));
  }

  std::vector<uint8_t> maskStore(static_cast<std::size_t>(16) * width, 0);
  uint8_t* masks[16];
  for (int colour = 0; colour < 16; ++colour)
    masks[colour] = maskStore.data() + static_cast<std::size_t>(colour) * width;
  std::vector<uint16_t> columnColours(static_cast<std::size_t>(width));
  std::vector<uint16_t> left;
  std::string trials[2];
  int selected = -1;
  for (int bandIndex = 0; bandIndex < bandCount; ++bandIndex) {
    const int top = bandIndex * kBandRows;
    Band band{width, std::min(kBandRows, height - top), masks, {}, 0, columnColours.data()};
    // Each colour's masks by comparing whole rows with it, a loop the compiler
    // turns into vector compares; a scatter by pixel value is several times
    // slower. Colours of the picture that the band lacks count zero pixels.
    int counts[16] = {};
    for (int colour = 0; colour < 16; ++colour) {
      if ((used >> colour & 1) == 0) continue;
      uint8_t* colourMask = masks[colour];
      const uint8_t* row = pixels + static_cast<std::size_t>(top) * width;
      const auto value = static_cast<uint8_t>(colour);
      for (int x = 0; x < width; ++x) colourMask[x] = row[x] == value ? 1 : 0;
      for (int r = 1; r < band.rows; ++r) {
        row += width;
        const auto bit = static_cast<uint8_t>(1u << r);
        for (int x = 0; x < width; ++x) colourMask[x] |= row[x] == value ? bit : 0;
      }
      counts[colour] = CountBits(colourMask, width);
      if (counts[colour] > 0) band.order[band.orderCount++] = colour;
    }
    std::stable_sort(band.order, band.order + band.orderCount,
                     [&](int a, int b) { return counts[a] > counts[b]; });
    std::fill(columnColours.begin(), columnColours.end(), uint16_t{0});
    for (int k = 0; k < band.orderCount; ++k) {
      const uint8_t* colourMask = masks[band.order[k]];
      const auto bit = static_cast<uint16_t>(1u << band.order[k]);
      for (int x = 0; x < width; ++x) columnColours[x] |= colourMask[x] != 0 ? bit : 0;
    }

    // Both ways of laying out the first pass, when they differ; the shorter goes out.
    const unsigned groundBit = band.orderCount > 0 ? 1u << band.order[0] : 0;
    bool hasSingles = false;
    for (int x = 0; x < width && !hasSingles; ++x)
      hasSingles = SingleColour(columnColours[x]) && columnColours[x] != groundBit;
    if (bandIndex > 0) out += '-';
    int ends[2] = {selected, selected};
    for (int trial = 0; trial < (hasSingles ? 2 : 1); ++trial) {
      trials[trial].clear();
      ends[trial] = AppendBand(band, trial == 1, registers, selected, left, trials[trial]);
    }
    const int best = hasSingles && trials[1].size() < trials[0].size() ? 1 : 0;
    out += trials[best];
    selected = ends[best];
  }
  out += "\x1b\\";
}
