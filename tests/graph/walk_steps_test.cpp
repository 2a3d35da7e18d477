// The walk's steps as an observer sees them: the worked walks as exact lines,
// and on random graphs a replay of the steps, written here apart from the walk
// and from the program's own replay, that must give the reported route.
#include "graph/walk_steps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graph/walk_replay.h"
#include "graph_fixtures.h"
#include "support/whole_run_script.h"

namespace {

struct Walked {
  bool found;
  std::vector<int> route;
  std::vector<std::string> lines;
};

Walked WalkAndRecord(int vertexCount, const Graph& graph, int start, int end, WalkSteps& steps) {
  Graph w = graph;
  static Route route;
  StepRecorder recorder(steps, static_cast<uint8_t>(start));
  Walked walked;
  walked.found = WalkRoute(static_cast<uint8_t>(vertexCount), static_cast<uint8_t>(start),
                           static_cast<uint8_t>(end), w, route, recorder);
  walked.route = RouteVector(route);
  for (int32_t i = 0; i < steps.count; ++i)
    walked.lines.emplace_back(FormatStep(steps.steps[i]).View());
  return walked;
}

TEST(WalkSteps, WorkedWalksGiveTheirLines) {
  struct Case {
    const char* name;
    int vertexCount;
    Edges edges;
    int start, end;
    std::vector<std::string> lines;
  };
  // clang-format off
  const Case cases[] = {
      {"back onto the start, then on", 3, {{1, 2}, {1, 3}}, 1, 3,
       {"forward 1 2", "back 2 1", "forward 1 3"}},
      {"triangle, then a dead end", 4, {{1, 2}, {2, 3}, {3, 1}, {2, 4}}, 1, 4,
       {"forward 1 2", "forward 2 3", "forward 3 1", "back 1 3", "back 3 2", "forward 2 4"}},
      {"other component", 4, {{1, 2}, {3, 4}}, 1, 3, {"forward 1 2", "back 2 1"}},
      {"back to the start is the end", 2, {{1, 2}}, 1, 1, {"forward 1 2", "back 2 1"}},
      {"closed walk to the start", 3, {{1, 2}, {2, 3}, {3, 1}}, 1, 1,
       {"forward 1 2", "forward 2 3", "forward 3 1"}},
      {"start with no edge", 3, {{2, 3}}, 1, 3, {}},
      {"three-digit vertices", 255, {{200, 255}, {100, 200}}, 100, 255,
       {"forward 100 200", "forward 200 255"}},
  };
  // clang-format on
  const auto steps = std::make_unique<WalkSteps>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Walked walked = WalkAndRecord(c.vertexCount, MakeGraph(c.edges), c.start, c.end, *steps);
    EXPECT_EQ(walked.lines, c.lines);
    EXPECT_EQ(steps->start, c.start);
  }
}

// Told or not, the walk is the same walk.
TEST(WalkSteps, AnObserverChangesNothing) {
  std::mt19937 rng(17);
  const auto steps = std::make_unique<WalkSteps>();
  for (int round = 0; round < 50; ++round) {
    const Graph graph = MakeGraph(RandomEdges(rng, 60, static_cast<int>(rng() % 300)));
    const int start = 1 + static_cast<int>(rng() % 60), end = 1 + static_cast<int>(rng() % 60);
    const Walked told = WalkAndRecord(60, graph, start, end, *steps);
    Graph w = graph;
    static Route route;
    const bool found =
        WalkRoute(60, static_cast<uint8_t>(start), static_cast<uint8_t>(end), w, route);
    EXPECT_EQ(told.found, found);
    EXPECT_EQ(told.route, RouteVector(route));
  }
}

// Plays the steps on a matrix of its own: every step starts where the last
// ended, a forward step crosses an edge not yet crossed, a step back returns
// to the position before on the route. Returns the faults, "" when none.
std::string ReplayFaults(const PlainGraph& graph, int start, const WalkSteps& steps,
                         std::vector<int>& route) {
  PlainGraph unused = graph;
  route.assign(1, start);
  for (int32_t i = 0; i < steps.count; ++i) {
    const WalkStep& step = steps.steps[i];
    const std::string at = "step " + std::to_string(i + 1) + ": ";
    if (step.from != route.back()) return at + "does not start where the walk stands";
    if (step.kind == StepKind::kForward) {
      if (!unused.adjacent[step.from][step.to]) return at + "crosses an edge used or absent";
      unused.adjacent[step.from][step.to] = unused.adjacent[step.to][step.from] = false;
      route.push_back(step.to);
    } else {
      if (route.size() < 2) return at + "steps back from the start alone";
      route.pop_back();
      if (step.to != route.back()) return at + "steps back elsewhere than the route's last";
    }
  }
  return "";
}

// The edges used by the replay against the edges the walk took from its copy.
void CheckRandomWalk(int vertexCount, const PlainGraph& plain, int start, int end,
                     WalkSteps& steps) {
  Graph graph;
  ClearGraph(graph);
  int edges = 0;
  for (int u = 1; u <= vertexCount; ++u)
    for (int v = u + 1; v <= vertexCount; ++v)
      if (plain.adjacent[u][v])
        AddEdge(graph, static_cast<uint8_t>(u), static_cast<uint8_t>(v)), ++edges;
  const Walked walked = WalkAndRecord(vertexCount, graph, start, end, steps);
  std::vector<int> replayed;
  ASSERT_EQ(ReplayFaults(plain, start, steps, replayed), "");
  EXPECT_EQ(replayed, walked.route) << "the steps give the reported route";
  EXPECT_EQ(replayed.back() == end, walked.found) << "they end where the search ends";
  EXPECT_LE(steps.count, 2 * edges + 1);
  PlainGraph reference = plain;
  EXPECT_EQ(PlainWalk(reference, start, end).route, walked.route);

  // The program's own replay, used for the pictures of the walk, agrees at the end.
  static WalkState state;
  ReplayWalk(state, graph, steps, steps.count);
  EXPECT_EQ(RouteVector(state.route), walked.route);
  EXPECT_EQ(state.current, replayed.back());
}

// The soak's graphs, each with the endpoints its run typed.
TEST(WalkSteps, SoakGraphsReplayToTheirRoutes) {
  const auto steps = std::make_unique<WalkSteps>();
  int walks = 0;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    const WholeRun run = MakeWholeRun(seed, RandomShape(seed));
    if (!run.state.searched) continue;
    SCOPED_TRACE("soak seed " + std::to_string(seed));
    CheckRandomWalk(run.state.vertexCount, run.state.graph, run.state.start, run.state.end, *steps);
    ++walks;
  }
  EXPECT_GT(walks, 100);
}

// Denser graphs than the soak types, up to the complete graph on 255 vertices.
TEST(WalkSteps, DenseGraphsReplayToTheirRoutes) {
  const auto steps = std::make_unique<WalkSteps>();
  std::mt19937 rng(2);
  for (const int edgeCount : {0, 10, 254, 1000, 10000, 32385}) {
    SCOPED_TRACE(edgeCount);
    const Edges edges = RandomEdges(rng, 255, edgeCount);
    const auto plain = std::make_unique<PlainGraph>(MakePlainGraph(255, edges));
    CheckRandomWalk(255, *plain, 1 + static_cast<int>(rng() % 255),
                    1 + static_cast<int>(rng() % 255), *steps);
  }
  // Every edge crossed and every step undone: the record's bound is reached but for one.
  const auto plain = std::make_unique<PlainGraph>(MakePlainGraph(255, CompleteEdges(1, 254)));
  CheckRandomWalk(255, *plain, 1, 255, *steps);
  EXPECT_EQ(steps->count, 2 * 254 * 253 / 2);
}

TEST(WalkSteps, ReplayStandsWhereEachStepLeavesIt) {
  const auto steps = std::make_unique<WalkSteps>();
  const Graph graph = MakeGraph({{1, 2}, {2, 3}, {3, 1}, {2, 4}});
  WalkAndRecord(4, graph, 1, 4, *steps);
  static WalkState state;
  const int current[] = {1, 2, 3, 1, 3, 2, 4};
  const int length[] = {1, 2, 3, 4, 3, 2, 3};
  const int remaining[] = {4, 3, 2, 1, 1, 1, 0};
  for (int taken = 0; taken <= steps->count; ++taken) {
    SCOPED_TRACE(taken);
    ReplayWalk(state, graph, *steps, taken);
    EXPECT_EQ(state.current, current[taken]);
    EXPECT_EQ(state.route.length, length[taken]);
    int left = 0;
    for (int u = 1; u <= 4; ++u)
      for (int v = u + 1; v <= 4; ++v)
        left += HasNeighbour(state.remaining, static_cast<uint8_t>(u), static_cast<uint8_t>(v));
    EXPECT_EQ(left, remaining[taken]);
  }
}

}  // namespace
