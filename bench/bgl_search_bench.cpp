// The Boost Graph Library finding a path from start to end on the walk's
// graphs, as a C++ user would write it: an adjacency_list of vectors built once,
// untimed, then a breadth-first or depth-first search whose visitor records
// each vertex's predecessor and throws once the end is discovered (a
// depth_first_visit terminator only prunes below a vertex, so the search would
// go on through every edge still waiting on its stack), and the path read back
// from the predecessors. Timed: the search, its colour map and the path.
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/breadth_first_search.hpp>
#include <boost/graph/depth_first_search.hpp>
#include <vector>

#include "walk_timing.h"

namespace {

using BglGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
using BglVertex = boost::graph_traits<BglGraph>::vertex_descriptor;
using BglEdge = boost::graph_traits<BglGraph>::edge_descriptor;

struct EndDiscovered {};

// Records the tree edge into each newly discovered vertex; stops at the end.
struct PathRecorder {
  std::vector<BglVertex>* predecessor;
  BglVertex end;
  void Record(const BglEdge& edge, const BglGraph& graph) const {
    const BglVertex reached = boost::target(edge, graph);
    (*predecessor)[reached] = boost::source(edge, graph);
    if (reached == end) throw EndDiscovered{};
  }
};

struct BfsRecorder : boost::default_bfs_visitor, PathRecorder {
  void tree_edge(const BglEdge& edge, const BglGraph& graph) const { Record(edge, graph); }
};

struct DfsRecorder : boost::default_dfs_visitor, PathRecorder {
  void tree_edge(const BglEdge& edge, const BglGraph& graph) const { Record(edge, graph); }
};

BglGraph MakeBglGraph(const WalkInput& input) {
  BglGraph graph(static_cast<std::size_t>(input.vertexCount) + 1);  // vertex 0 unused
  for (const PlainEdge& edge : input.edges) boost::add_edge(edge.u, edge.v, graph);
  return graph;
}

// The vertices from start to end, or nothing when the search ended without the end.
std::vector<BglVertex> PathBack(const std::vector<BglVertex>& predecessor, BglVertex start,
                                BglVertex end, bool found) {
  std::vector<BglVertex> path;
  if (!found) return path;
  for (BglVertex v = end; v != start; v = predecessor[v]) path.push_back(v);
  path.push_back(start);
  return path;
}

int SearchBreadthFirst(const BglGraph& graph, const WalkInput& input,
                       std::vector<BglVertex>& predecessor) {
  BfsRecorder recorder;
  recorder.predecessor = &predecessor;
  recorder.end = static_cast<BglVertex>(input.end);
  bool found = false;
  try {
    boost::breadth_first_search(graph, static_cast<BglVertex>(input.start),
                                boost::visitor(recorder));
  } catch (const EndDiscovered&) {
    found = true;
  }
  return static_cast<int>(PathBack(predecessor, input.start, input.end, found).size());
}

int SearchDepthFirst(const BglGraph& graph, const WalkInput& input,
                     std::vector<BglVertex>& predecessor) {
  DfsRecorder recorder;
  recorder.predecessor = &predecessor;
  recorder.end = static_cast<BglVertex>(input.end);
  std::vector<boost::default_color_type> colour(boost::num_vertices(graph), boost::white_color);
  bool found = false;
  try {
    boost::depth_first_visit(
        graph, static_cast<BglVertex>(input.start), recorder,
        boost::make_iterator_property_map(colour.begin(), boost::get(boost::vertex_index, graph)));
  } catch (const EndDiscovered&) {
    found = true;
  }
  return static_cast<int>(PathBack(predecessor, input.start, input.end, found).size());
}

template <int (*Search)(const BglGraph&, const WalkInput&, std::vector<BglVertex>&)>
void BM_BglSearch(benchmark::State& state, Shape shape) {
  const WalkInput& input = InputFor(shape);
  const BglGraph graph = MakeBglGraph(input);
  std::vector<BglVertex> predecessor(boost::num_vertices(graph));
  state.counters["path_positions"] =
      TimeWalks(state, [] {}, [&] { return Search(graph, input, predecessor); });
}

const bool registered = [] {
  for (const ShapeName& entry : kShapes) {
    RegisterWalk("BglBreadthFirst", entry.name, &BM_BglSearch<SearchBreadthFirst>, entry.shape);
    RegisterWalk("BglDepthFirst", entry.name, &BM_BglSearch<SearchDepthFirst>, entry.shape);
  }
  return true;
}();

}  // namespace
