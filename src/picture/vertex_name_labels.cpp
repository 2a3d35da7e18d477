#include "picture/vertex_name_labels.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "picture/vertex_label.h"
#include "platform/graphics/bitmap_font.h"
#include "platform/graphics/graphics_screen.h"

namespace {

// Between a disc's edge and its name.
constexpr int kNameGap = 2;

// The names as the pictures show them, made once when they are given rather
// than again for every frame drawn.
struct ShownName {
  char text[kNameCharacters];
  uint8_t length;
};
ShownName shownNames[MaxVertices + 1];
bool labelling = false;

}  // namespace

void LabelVerticesWith(const VertexNames* names) {
  labelling = names != nullptr && names->named;
  if (!labelling) return;
  for (int v = 1; v <= MaxVertices; ++v) {
    const std::string name = PictureName(*names, static_cast<uint8_t>(v));
    std::memcpy(shownNames[v].text, name.data(), name.size());
    shownNames[v].length = static_cast<uint8_t>(name.size());
  }
}

std::string PictureName(const VertexNames& names, uint8_t v) {
  const std::string clean = VertexLabel(names, v);
  std::string shown;
  int characters = 0;
  for (std::size_t at = 0; at < clean.size() && characters < kNameCharacters; ++characters) {
    const auto c = static_cast<unsigned char>(clean[at]);
    if (c < 0x80) {
      shown += static_cast<char>(c);
      ++at;
      continue;
    }
    shown += '?';  // the cleaner leaves only whole characters: pass over the rest of this one
    for (++at; at < clean.size() && (static_cast<unsigned char>(clean[at]) & 0xC0) == 0x80;) ++at;
  }
  return shown;
}

void DrawVertexNames(GraphicsScreen& graphics, uint8_t vertexCount, const VertexPoints& points,
                     int discRadius) {
  if (!labelling) return;
  const int cy = graphics.MaxY() / 2;
  // From a disc's centre to its name's centre: the disc, the gap, half a glyph.
  const int offset = discRadius + kNameGap + kGlyphSize / 2;
  graphics.SetTextAlignment(HorizontalAlign::kCentre, VerticalAlign::kCentre);
  graphics.SetColour(kNameColour);
  for (int v = 1; v <= vertexCount; ++v) {
    const std::string_view name(shownNames[v].text, shownNames[v].length);
    if (name.empty()) continue;
    const VertexPoint at = points.at[v];
    // Kept whole on the screen: the ends of the ellipse lie close to its edges.
    const int half = kGlyphSize * static_cast<int>(name.size()) / 2;
    const int x = std::clamp<int>(at.x, half, graphics.MaxX() + 1 - half);
    const int y = at.y < cy ? at.y - offset : at.y + offset;
    graphics.WriteText(x, y, name);
  }
}
