#include "graph/route_search.h"

#include "graph/search_report.h"

bool WalkRoute(uint8_t vertexCount, uint8_t start, uint8_t end, Graph& w, Route& route) {
  uint8_t current = start;
  route.length = 1;
  route.vertices[1] = start;
  for (;;) {
    int j = 1;
    while (j <= vertexCount && !HasNeighbour(w, current, static_cast<uint8_t>(j))) ++j;
    if (j <= vertexCount) {
      route.vertices[++route.length] = static_cast<uint8_t>(j);
      RemoveEdge(w, current, static_cast<uint8_t>(j));
      current = static_cast<uint8_t>(j);
    } else if (route.length > 1) {
      current = route.vertices[--route.length];
    } else {
      break;
    }
    if (current == end) break;
  }
  return current == end;
}

void FindRoute(TextConsole& console, uint8_t vertexCount, uint8_t start, uint8_t end, Graph w,
               Route& route, Graph& routeGraph) {
  const bool found = WalkRoute(vertexCount, start, end, w, route);
  ShowSearchResult(console, start, end, found, route);
  if (!found) return;
  for (int p = 1; p < route.length; ++p) AddEdge(routeGraph, route.vertices[p], route.vertices[p + 1]);
}
