// The route search on small graphs whose walks can be followed by hand: its
// outcome, the route, the marking of routeGraph, and the bounds of the scan.
#include "graph/route_search.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "graph_fixtures.h"

namespace {

bool SameGraph(const Graph& a, const Graph& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The graph holding exactly the edges between consecutive route positions.
Graph RouteEdges(const std::vector<int>& route) {
  Edges edges;
  for (std::size_t p = 0; p + 1 < route.size(); ++p) edges.push_back({route[p], route[p + 1]});
  return MakeGraph(edges);
}

class RouteSearchTest : public ::testing::Test {
 protected:
  Route route{};
  Graph routeGraph{};
};

struct WalkCase {
  const char* name;
  int vertexCount;
  Edges edges;
  int start;
  int end;
  bool found;
  std::vector<int> route;
};

TEST_F(RouteSearchTest, HandWorkedWalks) {
  // clang-format off
  const WalkCase cases[] = {
      {"back onto the start, then on", 3, {{1, 2}, {1, 3}}, 1, 3, true, {1, 3}},
      {"triangle, then a dead end", 4, {{1, 2}, {2, 3}, {3, 1}, {2, 4}}, 1, 4, true, {1, 2, 4}},
      {"other component", 4, {{1, 2}, {3, 4}}, 1, 3, false, {1}},
      {"back to the start is the end", 2, {{1, 2}}, 1, 1, true, {1}},
      {"closed walk to the start", 3, {{1, 2}, {2, 3}, {3, 1}}, 1, 1, true, {1, 2, 3, 1}},
      {"start with no edge", 3, {{2, 3}}, 1, 3, false, {1}},
      {"start with no edge is the end", 3, {{2, 3}}, 1, 1, true, {1}},
      {"single vertex", 1, {}, 1, 1, true, {1}},
      // Passes vertex 2 twice on the way to 5; the shortest route would be 1-2-5.
      {"no visited marks", 5, {{1, 2}, {2, 3}, {3, 4}, {2, 4}, {2, 5}}, 1, 5, true,
       {1, 2, 3, 4, 2, 5}},
  };
  // clang-format on
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Graph inputGraph = MakeGraph(c.edges);
    const Graph inputBefore = inputGraph;
    ClearGraph(routeGraph);
    EXPECT_EQ(FindRoute(static_cast<uint8_t>(c.vertexCount), static_cast<uint8_t>(c.start),
                        static_cast<uint8_t>(c.end), inputGraph, route, routeGraph),
              c.found);
    EXPECT_EQ(RouteVector(route), c.route);
    const Graph expectedMarks = c.found ? RouteEdges(c.route) : MakeGraph({});
    EXPECT_TRUE(SameGraph(routeGraph, expectedMarks))
        << "the route's edges alone, none after a failure";
    EXPECT_TRUE(SameGraph(inputGraph, inputBefore)) << "the search works on its own copy";

    Graph w = inputGraph;
    EXPECT_EQ(WalkRoute(static_cast<uint8_t>(c.vertexCount), static_cast<uint8_t>(c.start),
                        static_cast<uint8_t>(c.end), w, route),
              c.found);
    EXPECT_EQ(RouteVector(route), c.route) << "a second search sees every edge again";
  }
}

// The scan covers exactly 1..vertexCount. Bits outside that range cannot be in a
// stored graph; they are planted here to show the scan never looks at them.
struct ScanBoundCase {
  const char* name;
  int vertexCount;
  Edges edges;
  std::vector<std::pair<int, int>> strayBits;  // row, bit
  int start;
  int end;
  bool found;
  std::vector<int> route;
};

TEST_F(RouteSearchTest, ScanStaysWithinTheGraphsVertices) {
  // clang-format off
  const ScanBoundCase cases[] = {
      {"255 reached, nothing left: step back, no wrap", 255, {{1, 255}}, {}, 1, 2, false, {1}},
      {"255 is the end", 255, {{1, 254}, {254, 255}}, {}, 1, 255, true, {1, 254, 255}},
      {"start at 255", 255, {{200, 255}, {200, 1}}, {}, 255, 1, true, {255, 200, 1}},
      {"vertex 0 is never taken", 255, {{1, 255}}, {{255, 0}, {1, 0}}, 1, 2, false, {1}},
      {"nothing above vertexCount", 100, {{1, 100}}, {{100, 200}, {100, 101}, {1, 101}}, 1, 2,
       false, {1}},
      {"64 is the last vertex", 64, {{1, 64}}, {}, 1, 64, true, {1, 64}},
      {"128 is the last vertex", 128, {{5, 128}}, {}, 5, 128, true, {5, 128}},
      {"192 is the last vertex", 192, {{191, 192}}, {}, 191, 192, true, {191, 192}},
      {"word edges", 255, {{1, 63}, {63, 64}, {64, 127}, {127, 128}, {128, 191}, {191, 192}}, {},
       1, 192, true, {1, 63, 64, 127, 128, 191, 192}},
  };
  // clang-format on
  for (const ScanBoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    Graph w = MakeGraph(c.edges);
    for (const auto& [row, bit] : c.strayBits)
      Row(w, static_cast<uint8_t>(row)).bits[bit / 8] |= static_cast<uint8_t>(1u << (bit % 8));
    EXPECT_EQ(WalkRoute(static_cast<uint8_t>(c.vertexCount), static_cast<uint8_t>(c.start),
                        static_cast<uint8_t>(c.end), w, route),
              c.found);
    EXPECT_EQ(RouteVector(route), c.route);
  }
}

}  // namespace
