#include "picture/vertex_name_labels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "picture/vertex_label.h"
#include "platform/graphics/bitmap_font.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/graphics/text_characters.h"

namespace {

// Between a disc's edge and its name.
constexpr int kNameGap = 2;
// The corners other texts take: the walk's step counter at the top left (up
// to "65535/65535" from 4 pixels in), the left-out notice at the bottom left.
constexpr int kCornerMargin = 4;
constexpr int kCounterCharacters = 11;
constexpr char kEllipsis[] = "\u2026";

struct Box {
  int left, top, right, bottom;  // right and bottom just past the box
};

// Two names closer than this read as one: half a character side by side, a
// pixel row above each other (each glyph row 0 is mostly blank already).
constexpr int kNamesApartX = kGlyphSize / 2;
constexpr int kNamesApartY = 1;

// `b` comes too near `a`: they overlap, or stand closer than names may.
bool TooNear(const Box& a, const Box& b) {
  return a.left - kNamesApartX < b.right && b.left < a.right + kNamesApartX &&
         a.top - kNamesApartY < b.bottom && b.top < a.bottom + kNamesApartY;
}

int NoticeWidth(std::string_view notice) {
  return kGlyphSize * static_cast<int>(CharacterCount(notice));
}

constexpr int kCounterWidth = kGlyphSize * kCounterCharacters;
constexpr Box kCounterCorner{0, 0, 2 * kCornerMargin + kCounterWidth,
                             2 * kCornerMargin + kGlyphSize};
Box NoticeCorner(std::string_view notice) {
  return {0, kGraphicsHeight - 2 * kCornerMargin - kGlyphSize,
          2 * kCornerMargin + NoticeWidth(notice), kGraphicsHeight};
}

// Some pixel of the box lies within a pixel of a disc.
bool TouchesADisc(const Box& box, uint8_t vertexCount, const VertexPoints& points, int radius) {
  const int reach = (radius + 1) * (radius + 1);
  for (int v = 1; v <= vertexCount; ++v) {
    const VertexPoint at = points.at[v];
    const int dx = std::max({box.left - at.x, 0, at.x - (box.right - 1)});
    const int dy = std::max({box.top - at.y, 0, at.y - (box.bottom - 1)});
    if (dx * dx + dy * dy <= reach) return true;
  }
  return false;
}

enum class Side : uint8_t { kRight, kLeft, kAbove, kBelow };

// The sides to try: the one the rule gives and the other one outside the
// ellipse; then, for a disc at the picture's edge where neither has room, the
// side the name moves inward to, across the disc; last, where the discs crowd
// at the top and the bottom, the side facing into the ellipse.
void SidesFor(VertexPoint at, Side (&sides)[4]) {
  const int cx = (kGraphicsWidth - 1) / 2;
  const int cy = (kGraphicsHeight - 1) / 2;
  const int radius = cy - 20;
  const bool upper = at.y < cy;
  const Side outward = upper ? Side::kAbove : Side::kBelow;
  const Side inward = upper ? Side::kBelow : Side::kAbove;
  const Side beside = at.x >= cx ? Side::kRight : Side::kLeft;
  const Side across = at.x >= cx ? Side::kLeft : Side::kRight;
  // Within some 18 degrees of the top or the bottom a name goes above or below.
  const bool nearTopOrBottom = std::abs(at.y - cy) * 100 >= radius * 95;
  sides[0] = nearTopOrBottom ? outward : beside;
  sides[1] = nearTopOrBottom ? beside : outward;
  sides[2] = across;
  sides[3] = inward;
}

// The box of a text `width` wide on `side` of the disc at `at`, moved inward
// where it would cross the picture's edge.
Box BoxBeside(VertexPoint at, Side side, int width, int radius) {
  const int away = radius + kNameGap + 1;
  int left = 0, top = 0;
  switch (side) {
    case Side::kRight:
      left = at.x + away, top = at.y - kGlyphSize / 2;
      break;
    case Side::kLeft:
      left = at.x - away + 1 - width, top = at.y - kGlyphSize / 2;
      break;
    case Side::kAbove:
      left = at.x - width / 2, top = at.y - away + 1 - kGlyphSize;
      break;
    case Side::kBelow:
      left = at.x - width / 2, top = at.y + away;
      break;
  }
  left = std::clamp(left, 0, kGraphicsWidth - width);
  top = std::clamp(top, 0, kGraphicsHeight - kGlyphSize);
  return {left, top, left + width, top + kGlyphSize};
}

// The bytes of the first `characters` characters of `text`.
std::size_t BytesOf(std::string_view text, int characters) {
  std::size_t at = 0;
  for (int k = 0; k < characters && at < text.size(); ++k) NextCharacter(text, at);
  return at;
}

// The name's first `characters` characters, "…" after them when cut so, in `box`.
void Keep(const std::string& whole, int characters, bool ellipsis, const Box& box,
          PlacedName& placed) {
  const std::size_t bytes =
      std::min(BytesOf(whole, characters), sizeof placed.text - sizeof kEllipsis);
  std::memcpy(placed.text, whole.data(), bytes);
  std::size_t length = bytes;
  if (ellipsis) {
    std::memcpy(placed.text + length, kEllipsis, sizeof kEllipsis - 1);
    length += sizeof kEllipsis - 1;
  }
  placed.left = static_cast<int16_t>(box.left);
  placed.top = static_cast<int16_t>(box.top);
  placed.characters = static_cast<uint8_t>(characters + (ellipsis ? 1 : 0));
  placed.bytes = static_cast<uint8_t>(length);
}

}  // namespace

std::string PictureName(const VertexNames& names, uint8_t v) {
  return VertexLabel(names, v);
}

void PlaceNames(const VertexNames& names, uint8_t vertexCount, const VertexPoints& points,
                int discRadius, std::string_view leftOutNotice, NamePlacement& placement) {
  placement.someLeftOut = false;
  Box taken[MaxVertices + 2];
  int takenCount = 0;
  taken[takenCount++] = kCounterCorner;
  taken[takenCount++] = NoticeCorner(leftOutNotice);
  for (int v = 1; v <= vertexCount; ++v) {
    PlacedName& placed = placement.of[v];
    placed = PlacedName{};
    const std::string whole = PictureName(names, static_cast<uint8_t>(v));
    const int characters = static_cast<int>(CharacterCount(whole));
    if (characters == 0) continue;
    // The whole name, then 12 characters, then 6 and "…".
    struct Try {
      int characters;
      bool ellipsis;
    };
    Try tries[3];
    int tryCount = 0;
    tries[tryCount++] = {characters, false};
    if (characters > kNameCharacters) tries[tryCount++] = {kNameCharacters, false};
    if (characters > kNameShortest + 1) tries[tryCount++] = {kNameShortest, true};
    Side sides[4];
    SidesFor(points.at[v], sides);
    // The two outside sides at each length first; the others only then, each in turn.
    constexpr int kTierSides[3][2] = {{0, 2}, {2, 3}, {3, 4}};  // first side, past the last
    bool done = false;
    for (const auto& tier : kTierSides)
      for (int t = 0; t < tryCount && !done; ++t) {
        const int shown = tries[t].characters + (tries[t].ellipsis ? 1 : 0);
        const int width = kGlyphSize * shown;
        if (width > kGraphicsWidth) continue;
        for (int s = tier[0]; s < tier[1] && !done; ++s) {
          const Box box = BoxBeside(points.at[v], sides[s], width, discRadius);
          if (TouchesADisc(box, vertexCount, points, discRadius)) continue;
          if (std::any_of(taken, taken + takenCount, [&](const Box& b) { return TooNear(b, box); }))
            continue;
          taken[takenCount++] = box;
          Keep(whole, tries[t].characters, tries[t].ellipsis, box, placed);
          done = true;
        }
      }
    if (!done) placement.someLeftOut = true;
  }
}

VertexNameLabels::VertexNameLabels(const VertexNames& names, uint8_t vertexCount,
                                   std::string_view leftOutNotice)
    : vertexCount_(vertexCount), leftOutNotice_(leftOutNotice), placement_{} {
  if (!names.named) return;  // numbered vertices: the discs' numbers say it all
  VertexPoints points;
  LayOutVertices(kGraphicsWidth - 1, kGraphicsHeight - 1, vertexCount, points);
  PlaceNames(names, vertexCount, points, kDiscRadius, leftOutNotice_, placement_);
}

void DrawVertexNames(GraphicsScreen& graphics, uint8_t vertexCount,
                     const VertexNameLabels* labels) {
  if (labels == nullptr || labels->VertexCount() != vertexCount) return;
  const NamePlacement& placement = labels->Placement();
  graphics.SetTextAlignment(HorizontalAlign::kLeft, VerticalAlign::kTop);
  graphics.SetColour(kNameColour);
  for (int v = 1; v <= vertexCount; ++v) {
    const PlacedName& placed = placement.of[v];
    if (placed.characters == 0) continue;
    graphics.WriteText(placed.left, placed.top, std::string_view(placed.text, placed.bytes));
  }
  if (placement.someLeftOut) {
    const Box corner = NoticeCorner(labels->LeftOutNotice());
    graphics.WriteText(kCornerMargin, corner.top + kCornerMargin, labels->LeftOutNotice());
  }
}
