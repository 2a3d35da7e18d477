#include "dialogue/search_report.h"

#include <algorithm>
#include <string_view>

#include "dialogue/dialogue_texts.h"
#include "platform/console/box_lines.h"
#include "platform/console/text_console.h"
#include "platform/console/text_fill.h"

namespace {

// In Russian the box is 50 columns wide from column 16: its title after 15
// rules, the route's line 3 columns in, the failure's line 6 columns in.
constexpr int kRussianLeft = 16;
constexpr int kRussianRight = 65;
constexpr int kLeastInner = 48;
constexpr int kTitleRules = 15;
constexpr int kFoundIndent = 3;
constexpr int kNotFoundIndent = 6;
constexpr int kLongestRoute = 254;

// Black square (code page 866's 254) and right-pointing triangle (its 16)
// between blanks.
constexpr std::string_view kSeparator = " ■► ";

constexpr int kReportColour = 10;

// The columns inside the frame: enough for the title and for either text line
// with the widest numbers, never fewer than the Russian box has.
int InnerColumns(const DialogueTexts& texts) {
  const int title = kTitleRules + TextColumns(texts.Text(TextId::kReportTitle)) + 2 + 1;
  const int found = TextColumns(FillText(texts.Text(TextId::kRouteFound),
                                         {MaxVertices, MaxVertices, kLongestRoute})) +
                    kFoundIndent - 1;
  const int notFound =
      TextColumns(FillText(texts.Text(TextId::kRouteNotFound), {MaxVertices, MaxVertices})) +
      kNotFoundIndent - 1;
  return std::max({kLeastInner, title, found, notFound});
}

BoxLine TitleLine(const DialogueTexts& texts, int inner) {
  const std::string_view title = texts.Text(TextId::kReportTitle);
  BoxLine line;
  line.Char(box::kDoubleDownTopLeft)
      .Repeat(box::kDoubleHorizontal, kTitleRules)
      .Blanks(1)
      .Text(title)
      .Blanks(1)
      .Repeat(box::kDoubleHorizontal, inner - kTitleRules - TextColumns(title) - 2)
      .Char(box::kDoubleDownTopRight);
  return line;
}

WindowColumns BoxColumns(int inner) {
  return CentredColumns(kRussianLeft, kRussianRight, inner + 2);
}

// The box's lines from `row`, `inner` columns inside the frame, each behind
// blanks up to its `left` column.
void WriteBox(TextConsole& console, const DialogueTexts& texts, int row, int middleLines, int inner,
              int left) {
  const int indent = left - 1;
  BoxLine middle;
  middle.Char(box::kVertical).Blanks(inner).Char(box::kVertical);
  BoxLine bottom;
  bottom.Char(box::kBottomLeft).Repeat(box::kHorizontal, inner).Char(box::kBottomRight);
  console.MoveCursor(1, row);
  const Padded<std::string_view> blanks(std::string_view(), indent);
  console.WriteLine(blanks, TitleLine(texts, inner).View());
  for (int i = 0; i < middleLines; ++i) console.WriteLine(blanks, middle.View());
  console.WriteLine(blanks, bottom.View());
}

// A long route is not cut to the box: it wraps over the box's lower lines and,
// past the bottom row, scrolls the whole screen.
void WriteRoute(TextConsole& console, const Route& route) {
  for (int p = 1; p <= route.length; ++p) {
    if (p == route.length)
      console.Write(route.vertices[p]);
    else
      console.Write(route.vertices[p], kSeparator);
  }
}

}  // namespace

WindowColumns SearchReportColumns(const DialogueTexts& texts) {
  return BoxColumns(InnerColumns(texts));
}

void ShowSearchResult(TextConsole& console, const DialogueTexts& texts, uint8_t start, uint8_t end,
                      bool found, const Route& route) {
  ClearScreen(console);
  console.SetForeground(kReportColour);
  const int inner = InnerColumns(texts);
  const int left = BoxColumns(inner).x1;
  if (found) {
    WriteBox(console, texts, 3, 3, inner, left);
    console.MoveCursor(left + kFoundIndent, 4);
    console.WriteLine(
        FillText(texts.Text(TextId::kRouteFound), {int{start}, int{end}, route.length - 1}).View());
    console.MoveCursor(left + kFoundIndent, 5);
    WriteRoute(console, route);
  } else {
    WriteBox(console, texts, 10, 1, inner, left);
    console.MoveCursor(left + kNotFoundIndent, 11);
    console.WriteLine(FillText(texts.Text(TextId::kRouteNotFound), {int{end}, int{start}}).View());
  }
}
