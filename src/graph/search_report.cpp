#include "graph/search_report.h"

#include <string_view>

#include "platform/console/cp866.h"
#include "platform/console/text_console.h"

namespace {

// The box is 50 columns wide from column 16, each line behind 15 blanks.
constexpr int kBoxIndent = 15;
constexpr int kBoxWidth = 50;

constexpr auto kBoxTop = Cp866("╒═══════════════ Результат поиска : ═════════════╕");
constexpr auto kBoxMiddle = Cp866("│                                                │");
constexpr auto kBoxBottom = Cp866("└────────────────────────────────────────────────┘");
static_assert(kBoxTop.length == kBoxWidth);
static_assert(kBoxMiddle.length == kBoxWidth);
static_assert(kBoxBottom.length == kBoxWidth);

constexpr std::string_view kFoundBox[] = {kBoxTop, kBoxMiddle, kBoxMiddle, kBoxMiddle, kBoxBottom};
constexpr std::string_view kNotFoundBox[] = {kBoxTop, kBoxMiddle, kBoxBottom};

constexpr auto kFoundFrom = Cp866("Найден маршрут из вершины ");
constexpr auto kFoundTo = Cp866(" в ");
constexpr auto kFoundLength = Cp866(" длины ");
constexpr auto kFoundColon = Cp866(":");
constexpr auto kNotFoundVertex = Cp866("Вершина ");
constexpr auto kNotFoundFrom = Cp866(" недостяжима из вершины ");

// Black square (254) and right-pointing triangle (16) between blanks.
constexpr auto kSeparator = Cp866(" ■► ");
static_assert(kSeparator.length == 4 && static_cast<uint8_t>(kSeparator.bytes[1]) == 254 &&
              kSeparator.bytes[2] == 16);

constexpr int kReportColour = 10;

template <std::size_t N>
void WriteBox(TextConsole& console, int row, const std::string_view (&box)[N]) {
  console.MoveCursor(1, row);
  for (std::string_view line : box) console.WriteLine(Padded(std::string_view(), kBoxIndent), line);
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

void ShowSearchResult(TextConsole& console, uint8_t start, uint8_t end, bool found,
                      const Route& route) {
  ClearScreen(console);
  console.SetForeground(kReportColour);
  if (found) {
    WriteBox(console, 3, kFoundBox);
    console.MoveCursor(19, 4);
    console.WriteLine(kFoundFrom, start, kFoundTo, end, kFoundLength, route.length - 1,
                      kFoundColon);
    console.MoveCursor(19, 5);
    WriteRoute(console, route);
  } else {
    WriteBox(console, 10, kNotFoundBox);
    console.MoveCursor(22, 11);
    console.WriteLine(kNotFoundVertex, end, kNotFoundFrom, start);
  }
}
