// A whole pass of the program up to the route picture's prompt: the report on
// screen and the route's edges in routeGraph, for a short route and for one of
// 301 positions.
#include <gtest/gtest.h>

#include <string>

#include "dialogue/dialogue_scripts.h"
#include "graph_fixtures.h"
#include "support/screen_text.h"

namespace {

TEST(SearchInProgram, PathOfThreeVertices) {
  const DialogueRun run = RunKeys(kToStart + "1<Enter>3<Enter>");
  ASSERT_FALSE(run.ended);
  EXPECT_EQ(TrimmedRow(run.screen, 4),
            "               │  Найден маршрут из вершины 1 в 3 длины 2:      │");
  EXPECT_EQ(TrimmedRow(run.screen, 5),
            "               │  1 ■► 2 ■► 3                                   │");
  EXPECT_EQ(EdgeList(run.state->routeGraph), "1-2 2-3");
  EXPECT_EQ(EdgeList(run.state->inputGraph), "1-2 2-3");
}

TEST(SearchInProgram, UnreachableEnd) {
  // Vertices 1..3, the single edge 2-3.
  const DialogueRun run =
      RunKeys(ToNeighbours("3") + "0<Enter>3 0<Enter>" + kPicture + "1<Enter>3<Enter>");
  ASSERT_FALSE(run.ended);
  EXPECT_EQ(TrimmedRow(run.screen, 11),
            "               │     Вершина 3 недостяжима из вершины 1         │");
  EXPECT_EQ(EdgeList(run.state->routeGraph), "");
}

// Every edge among 1..25 and the edge 25-26, typed in; the walk from 1 to 26
// crosses all but one of the 300 edges among 1..25 first.
TEST(SearchInProgram, RouteOfMoreThan255Positions) {
  std::string lists;
  for (int u = 1; u <= 25; ++u) {
    for (int v = u + 1; v <= (u == 25 ? 26 : 25); ++v) lists += std::to_string(v) + " ";
    lists += "0<Enter>";
  }
  const DialogueRun run = RunKeys(ToNeighbours("26") + lists + kPicture + "1<Enter>26<Enter>");
  ASSERT_FALSE(run.ended);
  ASSERT_EQ(run.state->route.length, 301);
  EXPECT_EQ(run.state->route.vertices[301], 26);

  Edges routeEdges;
  for (int p = 1; p < run.state->route.length; ++p)
    routeEdges.push_back({run.state->route.vertices[p], run.state->route.vertices[p + 1]});
  EXPECT_EQ(EdgeList(run.state->routeGraph), EdgeList(MakeGraph(routeEdges)));
  Edges allEdges = CompleteEdges(1, 25);
  allEdges.push_back({25, 26});
  EXPECT_EQ(EdgeList(run.state->inputGraph), EdgeList(MakeGraph(allEdges)));

  // The report scrolled up one row: its title is on row 2.
  EXPECT_EQ(TrimmedRow(run.screen, 3),
            "               │  Найден маршрут из вершины 1 в 26 длины 300:   │");
  EXPECT_EQ(RowText(run.screen, 4, 16, 34), "│  1 ■► 2 ■► 3 ■► 1");
}

}  // namespace
