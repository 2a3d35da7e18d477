// The graph store's operations on whole tables.
#include "graph/graph_store.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Compares all bytes of the table, so a single bit left in any row, even one for a vertex the test
// never names, makes the graph count as not empty.
bool IsEmpty(const Graph& graph) {
  static const Graph empty{};
  return std::memcmp(&graph, &empty, sizeof graph) == 0;
}

TEST(GraphStore, ClearEmptiesAllRowsWhateverTheVertexCount) {
  Graph graph;
  // Starts with every bit set, so a row that ClearGraph skipped would still be nonzero.
  std::memset(&graph, 0xFF, sizeof graph);
  ClearGraph(graph);
  EXPECT_TRUE(IsEmpty(graph));
}

TEST(GraphStore, AddIsSymmetricAndIdempotent) {
  Graph once{};
  AddEdge(once, 3, 255);
  EXPECT_TRUE(HasNeighbour(once, 3, 255));
  EXPECT_TRUE(HasNeighbour(once, 255, 3));
  // 254 and 2 lie one bit below the stored 255 and 3, in the same byte of their rows.
  EXPECT_FALSE(HasNeighbour(once, 3, 254));
  EXPECT_FALSE(HasNeighbour(once, 255, 2));

  Graph twice = once;
  AddEdge(twice, 255, 3);
  AddEdge(twice, 3, 255);
  EXPECT_EQ(std::memcmp(&once, &twice, sizeof once), 0);
}

TEST(GraphStore, RemoveTakesOutBothDirectionsAndNothingElse) {
  Graph graph{};
  AddEdge(graph, 1, 2);
  AddEdge(graph, 1, 9);
  AddEdge(graph, 2, 9);
  // Names the ends in the opposite order to the AddEdge call; both directions must still go.
  RemoveEdge(graph, 9, 1);
  EXPECT_FALSE(HasNeighbour(graph, 1, 9));
  EXPECT_FALSE(HasNeighbour(graph, 9, 1));
  EXPECT_TRUE(HasNeighbour(graph, 1, 2));
  EXPECT_TRUE(HasNeighbour(graph, 9, 2));
  RemoveEdge(graph, 1, 2);
  RemoveEdge(graph, 2, 9);
  EXPECT_TRUE(IsEmpty(graph));
}

TEST(GraphStore, CopyIsIndependent) {
  Graph original{};
  AddEdge(original, 1, 2);
  Graph copy = original;
  // One removal and one addition, so storage shared with the original would show either way.
  RemoveEdge(copy, 1, 2);
  AddEdge(copy, 4, 5);
  EXPECT_TRUE(HasNeighbour(original, 1, 2));
  EXPECT_FALSE(HasNeighbour(original, 4, 5));
}

}  // namespace
