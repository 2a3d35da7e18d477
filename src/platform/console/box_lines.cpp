#include "platform/console/box_lines.h"

#include <algorithm>

#include "platform/console/utf8_text.h"

void BoxLine::Put(std::string_view character) {
  if (width_ < kScreenColumns) {
    character.copy(bytes_ + kept_, character.size());
    kept_ += static_cast<int>(character.size());
  }
  ++width_;
}

BoxLine& BoxLine::Text(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8PrefixBytes(text.substr(at), 1);
    Put(text.substr(at, length));
    at += length;
  }
  return *this;
}

BoxLine& BoxLine::Repeat(std::string_view glyph, int count) {
  for (int i = 0; i < count; ++i) Put(glyph);
  return *this;
}

BoxLine& BoxLine::Centred(std::string_view text, int width) {
  const int spare = width - Utf8Characters(text);
  const int left = spare > 0 ? (spare + 1) / 2 : 0;
  Blanks(left).Text(text);
  return Blanks(spare - left);
}

BoxLine& BoxLine::Left(std::string_view text, int width) {
  return Text(text).Blanks(width - Utf8Characters(text));
}

BoxLine& BoxLine::Right(std::string_view text, int width) {
  return Blanks(width - Utf8Characters(text)).Text(text);
}

int TextBox::Width() const {
  int widest = 0;
  // Takes true widths, not stored bytes, so an overlong line still shows up; an empty box gives 0.
  for (int i = 0; i < count; ++i)
    if (lines[i].Width() > widest) widest = lines[i].Width();
  return widest;
}

WindowColumns CentredColumns(int russianX1, int russianX2, int width) {
  // For a window 20..60 and a width of 21 this gives (80 - 21 + 1) / 2 = 30, so columns 30..50
  // about the same middle, 40.
  int x1 = (russianX1 + russianX2 - width + 1) / 2;
  // Moving the window right to column 1 keeps its width, so only the right edge needs testing for
  // the fit.
  if (x1 < 1) x1 = 1;
  const int x2 = x1 + width - 1;
  return {x1, x2, x2 <= kScreenColumns};
}

std::string_view TextLine(std::string_view text, int index) {
  // Each round drops one line with its '\n'. The result is a view into `text` and lives no longer
  // than it does.
  for (; index > 0; --index) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return {};
    text.remove_prefix(end + 1);
  }
  return text.substr(0, text.find('\n'));
}

int TextLineCount(std::string_view text) {
  // An empty text counts as one line, and a final '\n' adds an empty one: "a\n" has two.
  int count = 1;
  for (char c : text) count += c == '\n';
  return count;
}

int TextColumns(std::string_view text) {
  int widest = 0;
  for (int i = 0, count = TextLineCount(text); i < count; ++i)
    widest = std::max(widest, Utf8Characters(TextLine(text, i)));
  return widest;
}

namespace {

constexpr std::string_view kEscName = "ESC - ";
constexpr std::string_view kEnterName = "ENTER - ";
constexpr int kGateGap = 4;  // blanks between the two key boxes

// The top or the bottom row of the two key boxes, `left` and `right` wide inside.
void AddGateEdge(TextBox& gate, std::string_view leftCorner, std::string_view rightCorner, int left,
                 int right) {
  gate.Add()
      .Blanks(1)
      .Char(leftCorner)
      .Repeat(box::kHorizontal, left)
      .Char(rightCorner)
      .Blanks(kGateGap)
      .Char(leftCorner)
      .Repeat(box::kHorizontal, right)
      .Char(rightCorner);
}

}  // namespace

TextBox KeyGateBox(std::string_view leftWord, std::string_view rightWord) {
  const int left = static_cast<int>(kEscName.size()) + Utf8Characters(leftWord);
  const int right = static_cast<int>(kEnterName.size()) + Utf8Characters(rightWord);
  TextBox gate;
  AddGateEdge(gate, box::kTopLeft, box::kTopRight, left, right);
  gate.Add()
      .Blanks(1)
      .Char(box::kVertical)
      .Text(kEscName)
      .Text(leftWord)
      .Char(box::kVertical)
      .Blanks(kGateGap)
      .Char(box::kVertical)
      .Text(kEnterName)
      .Text(rightWord)
      .Char(box::kVertical);
  AddGateEdge(gate, box::kBottomLeft, box::kBottomRight, left, right);
  return gate;
}

PlacedBox PlaceBox(const TextBox& box, int russianX1, int y1, int russianX2, int y2) {
  // The extra column is what keeps the widest line from wrapping in its window.
  return {box, CentredColumns(russianX1, russianX2, box.Width() + 1), y1, y2};
}
