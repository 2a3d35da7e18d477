// Walks far longer than 255 route positions, and random graphs of every size,
// checked for the properties of a route and against the plain reference walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

#include "graph/route_search.h"
#include "graph_fixtures.h"

namespace {

// A route is a walk from start to end along edges of the graph, each used once.
::testing::AssertionResult IsRoute(const Graph& graph, const std::vector<int>& route, int start,
                                   int end) {
  if (route.empty() || route.front() != start)
    return ::testing::AssertionFailure() << "does not begin at the start";
  if (route.back() != end) return ::testing::AssertionFailure() << "does not end at the end";
  static bool used[256][256];
  std::memset(used, 0, sizeof used);
  for (std::size_t p = 0; p + 1 < route.size(); ++p) {
    const int u = route[p];
    const int v = route[p + 1];
    if (!HasNeighbour(graph, static_cast<uint8_t>(u), static_cast<uint8_t>(v)))
      return ::testing::AssertionFailure()
             << u << "-" << v << " at position " << p + 1 << " is no edge";
    if (used[u][v]) return ::testing::AssertionFailure() << u << "-" << v << " is used twice";
    used[u][v] = used[v][u] = true;
  }
  return ::testing::AssertionSuccess();
}

class LongWalkTest : public ::testing::Test {
 protected:
  // The whole search: the route, its marks, and the same route from the reference.
  void SearchAndCheck(int vertexCount, const Edges& edges, int start, int end) {
    const Graph inputGraph = MakeGraph(edges);
    ClearGraph(routeGraph);
    EXPECT_TRUE(FindRoute(static_cast<uint8_t>(vertexCount), static_cast<uint8_t>(start),
                          static_cast<uint8_t>(end), inputGraph, route, routeGraph));
    const std::vector<int> walked = RouteVector(route);
    EXPECT_TRUE(IsRoute(inputGraph, walked, start, end));

    Edges marks;
    for (std::size_t p = 0; p + 1 < walked.size(); ++p) marks.push_back({walked[p], walked[p + 1]});
    const Graph expectedMarks = MakeGraph(marks);
    EXPECT_EQ(std::memcmp(&routeGraph, &expectedMarks, sizeof routeGraph), 0);

    PlainGraph plain = MakePlainGraph(vertexCount, edges);
    const PlainOutcome reference = PlainWalk(plain, start, end);
    EXPECT_TRUE(reference.found);
    EXPECT_EQ(walked, reference.route);
  }

  Route route{};
  Graph routeGraph{};
};

TEST_F(LongWalkTest, AllEdgesAmong1To24ThenOnTo25) {
  Edges edges = CompleteEdges(1, 24);
  ASSERT_EQ(edges.size(), 276u);
  edges.push_back({24, 25});
  SearchAndCheck(25, edges, 1, 25);
  EXPECT_EQ(route.length, 257) << "every edge among 1..24 is crossed before 24-25";
}

TEST_F(LongWalkTest, CompleteGraphOn255) {
  SearchAndCheck(255, CompleteEdges(1, 255), 1, 255);
  EXPECT_GT(route.length, 255);
}

// Outcome and route equal the reference's on random graphs of every size and
// density, endpoints equal or apart.
TEST(RandomWalks, MatchTheReferenceWalk) {
  struct Batch {
    unsigned seed;
    int graphs;
    int largestVertexCount;
  };
  const Batch batches[] = {{1, 2500, 12}, {2, 600, 64}, {3, 200, 255}};
  static Graph w;
  static Route route;
  static PlainGraph plain;
  int found = 0;
  int total = 0;
  for (const Batch& batch : batches) {
    std::mt19937 rng(batch.seed);
    for (int g = 0; g < batch.graphs; ++g) {
      // The large ones often sit at a 64-bit word's edge, where a word scan could slip.
      constexpr int kWordEdges[] = {63, 64, 65, 127, 128, 129, 191, 192, 193, 255};
      const int vertexCount = batch.largestVertexCount == 255 && rng() % 2 == 0
                                  ? kWordEdges[rng() % std::size(kWordEdges)]
                                  : 1 + static_cast<int>(rng() % batch.largestVertexCount);
      const int maxEdges = vertexCount * (vertexCount - 1) / 2;
      // Half of them sparse, near the point where the graph falls apart.
      const int edgeLimit = rng() % 2 == 0 ? maxEdges : std::min(maxEdges, vertexCount);
      const int edgeCount = static_cast<int>(rng() % (edgeLimit + 1));
      const Edges edges = RandomEdges(rng, vertexCount, edgeCount);
      const int start = 1 + static_cast<int>(rng() % vertexCount);
      const int end = rng() % 8 == 0 ? start : 1 + static_cast<int>(rng() % vertexCount);
      SCOPED_TRACE(::testing::Message()
                   << "seed " << batch.seed << " graph " << g << ": " << vertexCount
                   << " vertices, " << edgeCount << " edges, " << start << " to " << end);
      w = MakeGraph(edges);
      const bool walkedFound =
          WalkRoute(static_cast<uint8_t>(vertexCount), static_cast<uint8_t>(start),
                    static_cast<uint8_t>(end), w, route);
      plain = MakePlainGraph(vertexCount, edges);
      const PlainOutcome reference = PlainWalk(plain, start, end);
      ASSERT_EQ(walkedFound, reference.found);
      ASSERT_EQ(RouteVector(route), reference.route);
      found += walkedFound;
      ++total;
    }
  }
  // Both outcomes must be well represented for the comparison to mean much.
  EXPECT_GT(found, total / 5);
  EXPECT_LT(found, total * 4 / 5);
}

}  // namespace
