#include "picture/walk_frame.h"

#include <charconv>

#include "graph/route_search.h"
#include "picture/graph_drawing.h"
#include "picture/vertex_layout.h"
#include "picture/vertex_name_labels.h"
#include "platform/graphics/graphics_screen.h"

namespace {

constexpr int kCounterMargin = 4;  // pixels from the corner

// Which vertices the current route passes through, by number.
struct RouteVertices {
  // Indexed by vertex number from 1, so entry 0 stays unused.
  bool on[MaxVertices + 1];
};

// `marks` comes cleared.
void MarkRouteVertices(const WalkState& state, RouteVertices& marks) {
  // The route's vertices stand at 1..length; a vertex the route passes twice is simply marked
  // again.
  for (int p = 1; p <= state.route.length; ++p) marks.on[state.route.vertices[p]] = true;
}

bool HasEdgeLeft(const Graph& remaining, uint8_t vertexCount, uint8_t v) {
  // w is an int because vertexCount can be 255: a uint8_t counter would wrap to 0 and the loop
  // would not end.
  for (int w = 1; w <= vertexCount; ++w)
    if (HasNeighbour(remaining, v, static_cast<uint8_t>(w))) return true;
  return false;
}

// Each edge once, from its lower end: where it is drawn from does not change its pixels.
template <class Wanted>
void DrawEdgesWhere(GraphicsScreen& graphics, uint8_t vertexCount, const Graph& graph,
                    const VertexPoints& points, Wanted wanted) {
  // w starts above v, so an edge from a vertex to itself gets no line, and `wanted` is asked only
  // about edges the graph has, lower number first.
  for (int v = 1; v <= vertexCount; ++v)
    for (int w = v + 1; w <= vertexCount; ++w)
      if (HasNeighbour(graph, static_cast<uint8_t>(v), static_cast<uint8_t>(w)) &&
          wanted(static_cast<uint8_t>(v), static_cast<uint8_t>(w)))
        graphics.Line(points.at[v].x, points.at[v].y, points.at[w].x, points.at[w].y);
}

void DrawGround(GraphicsScreen& graphics) {
  graphics.ClearDevice();
  graphics.SetBackgroundColour(kGroundColour);
}

void DrawUnusedEdges(GraphicsScreen& graphics, uint8_t vertexCount, const WalkState& state,
                     const VertexPoints& points) {
  graphics.SetColour(kUnusedEdgeColour);
  DrawEdgesWhere(graphics, vertexCount, state.remaining, points,
                 [](uint8_t, uint8_t) { return true; });
}

void DrawUsedUpEdges(GraphicsScreen& graphics, uint8_t vertexCount, const Graph& inputGraph,
                     const WalkState& state, const Graph& routeEdges, const VertexPoints& points) {
  // An edge is used up when the input graph has it but neither the remaining graph nor the route
  // does. With input edges 1-2, 2-3 and 3-4, 3-4 remaining and 1-2 on the route, only 2-3 is drawn
  // here.
  graphics.SetColour(kUsedUpEdgeColour);
  DrawEdgesWhere(graphics, vertexCount, inputGraph, points, [&](uint8_t v, uint8_t w) {
    return !HasNeighbour(state.remaining, v, w) && !HasNeighbour(routeEdges, v, w);
  });
}

// Over the others, as the route picture draws them.
void DrawRouteEdges(GraphicsScreen& graphics, uint8_t vertexCount, const Graph& routeEdges,
                    const VertexPoints& points) {
  graphics.SetColour(kRouteEdgeColour);
  DrawEdgesWhere(graphics, vertexCount, routeEdges, points, [](uint8_t, uint8_t) { return true; });
}

struct DiscColours {
  int disc;
  int label;
};

DiscColours ColoursOf(const WalkState& state, const RouteVertices& onRoute, uint8_t vertexCount,
                      uint8_t v) {
  // The current vertex is tested first: it keeps its own colour even when it has no edge left.
  if (v == state.current) return {kCurrentDiscColour, kLineColour};
  // A vertex on the route stays open without edges left; one with no edges at all is closed from
  // the first frame unless it is current or on the route.
  if (!onRoute.on[v] && !HasEdgeLeft(state.remaining, vertexCount, v))
    return {kClosedDiscColour, kClosedLabelColour};
  return {kDiscColour, kLineColour};
}

// Vertex by vertex, as the picture does, so discs overlap the same way.
void DrawTraceVertices(GraphicsScreen& graphics, uint8_t vertexCount, const WalkState& state,
                       const VertexPoints& points) {
  // The braces clear the marks, which MarkRouteVertices only ever sets.
  RouteVertices onRoute{};
  MarkRouteVertices(state, onRoute);
  graphics.SetTextAlignment(HorizontalAlign::kCentre, VerticalAlign::kCentre);
  for (int v = 1; v <= vertexCount; ++v) {
    const DiscColours colours = ColoursOf(state, onRoute, vertexCount, static_cast<uint8_t>(v));
    DrawNumberedDisc(graphics, points.at[v], v, colours.disc, colours.label);
  }
}

// "taken/total" in the top-left corner, clear of the ellipse.
void DrawStepCounter(GraphicsScreen& graphics, int32_t taken, int32_t total) {
  // Room for the longest case: 11 characters for each int32_t with its sign and one for the slash
  // make 23. No terminating zero is written, so the text goes out as a view with its length; 12 of
  // 40 gives five characters.
  char counter[24];
  char* end = std::to_chars(counter, counter + 11, taken).ptr;
  *end++ = '/';
  end = std::to_chars(end, counter + sizeof counter, total).ptr;
  // The discs' text was centred, so the counter sets its own alignment before it writes.
  graphics.SetTextAlignment(HorizontalAlign::kLeft, VerticalAlign::kTop);
  graphics.SetColour(kCounterColour);
  graphics.WriteText(kCounterMargin, kCounterMargin,
                     std::string_view(counter, static_cast<std::size_t>(end - counter)));
}

}  // namespace

void DrawOverTheEdges(GraphicsScreen& graphics, uint8_t vertexCount, const WalkState& state,
                      const VertexPoints& points, int32_t taken, int32_t total,
                      const VertexNameLabels* names) {
  DrawTraceVertices(graphics, vertexCount, state, points);
  DrawVertexNames(graphics, vertexCount, names);
  DrawStepCounter(graphics, taken, total);
}

void RouteEdgesOf(const WalkState& state, Graph& routeGraph) {
  // Emptied first, so a caller may pass a graph it has not filled, as DrawWalkState does.
  ClearGraph(routeGraph);
  MarkRoute(state.route, routeGraph);
}

void DrawWalkState(GraphicsScreen& graphics, uint8_t vertexCount, const Graph& inputGraph,
                   const WalkState& state, int32_t taken, int32_t total,
                   const VertexNameLabels* names) {
  DrawGround(graphics);
  VertexPoints points;
  LayOutVertices(graphics.MaxX(), graphics.MaxY(), vertexCount, points);
  Graph routeEdges;
  RouteEdgesOf(state, routeEdges);
  DrawUnusedEdges(graphics, vertexCount, state, points);
  DrawUsedUpEdges(graphics, vertexCount, inputGraph, state, routeEdges, points);
  DrawRouteEdges(graphics, vertexCount, routeEdges, points);
  DrawOverTheEdges(graphics, vertexCount, state, points, taken, total, names);
}
