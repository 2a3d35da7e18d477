// The report of a search as whole screens: the boxes, texts, colour, and a long
// route running over the box and scrolling the screen.
#include "dialogue/search_report.h"

#include <gtest/gtest.h>

#include <string>

#include "../graph/graph_fixtures.h"
#include "dialogue/dialogue_texts.h"
#include "graph/route_search.h"
#include "platform/console/scripted_keyboard.h"
#include "platform/console/text_console.h"
#include "support/golden.h"
#include "support/screen_text.h"

namespace {

class SearchReportTest : public ::testing::Test {
 protected:
  // What the screen held before: marks everywhere, a small blue window, yellow text.
  void LeaveOtherScreen() {
    FillRect(console.mutableScreen(), kWholeScreen, Cell{'.', 0x17});
    console.SetWindow(5, 5, 20, 10);
    console.SetBackground(1);
    console.SetForeground(14);
  }

  ScriptedKeyboard keyboard;
  TextConsole console{keyboard};
  Route route{};
  Graph routeGraph{};
};

struct ReportCase {
  const char* golden;
  int vertexCount;
  Edges edges;
  int start;
  int end;
};

TEST_F(SearchReportTest, ScreensAsGolden) {
  const ReportCase cases[] = {
      {"report/found", 4, {{1, 2}, {2, 3}, {3, 1}, {2, 4}}, 1, 4},
      {"report/length_zero", 5, {{1, 2}}, 5, 5},
      {"report/not_found", 4, {{1, 2}, {3, 4}}, 1, 3},
      // 301 positions: past column 80 on every row and one row past the bottom.
      {"report/long_route_scrolls", 26,
       [] {
         Edges edges = CompleteEdges(1, 25);
         edges.push_back({25, 26});
         return edges;
       }(),
       1, 26},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.golden);
    LeaveOtherScreen();
    const bool found =
        FindRoute(static_cast<uint8_t>(c.vertexCount), static_cast<uint8_t>(c.start),
                  static_cast<uint8_t>(c.end), MakeGraph(c.edges), route, routeGraph);
    ShowSearchResult(console, RussianTexts(), static_cast<uint8_t>(c.start),
                     static_cast<uint8_t>(c.end), found, route);
    EXPECT_TRUE(MatchesGolden(console.screen(), c.golden));
  }
  EXPECT_EQ(route.length, 301);
}

TEST_F(SearchReportTest, ThreeDigitNumbersFitInTheBox) {
  LeaveOtherScreen();
  route.length = 101;
  for (int p = 1; p <= route.length; ++p) route.vertices[p] = static_cast<uint8_t>(154 + p);
  ShowSearchResult(console, RussianTexts(), 155, 255, true, route);
  EXPECT_EQ(RowText(console.screen(), 4, 16, 65),
            "│  Найден маршрут из вершины 155 в 255 длины 100:│");
  EXPECT_EQ(RowText(console.screen(), 5, 16, 34), "│  155 ■► 156 ■► 15");

  LeaveOtherScreen();
  ShowSearchResult(console, RussianTexts(), 255, 254, false, route);
  EXPECT_EQ(RowText(console.screen(), 11, 16, 65),
            "│     Вершина 254 недостяжима из вершины 255     │");
}

}  // namespace
