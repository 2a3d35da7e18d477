#include "graph/files/named_nodes.h"

#include "graph/files/file_messages.h"
#include "graph/files/graph_file.h"
#include "graph/files/typing_lines.h"

bool NamedNodes::Declare(std::string_view key, std::string_view name, int line, FileFault& fault) {
  if (byKey_.find(key) != byKey_.end()) {
    fault = {line, "a second node " + ShownName(key)};
    return false;
  }
  const int before = ids_.Count();
  const uint8_t number = ids_.Add(name);
  if (number == 0) {
    fault = {line, "node " + ShownName(name) + " would be a 256th vertex (at most 255)"};
    return false;
  }
  // Two nodes of one name would be read as one vertex: another graph.
  if (ids_.Count() == before) {
    fault = {line, "a second node called " + ShownName(name)};
    return false;
  }
  byKey_.emplace(std::string(key), number);
  return true;
}

uint8_t NamedNodes::Find(std::string_view key, int line, FileFault& fault) const {
  const auto found = byKey_.find(key);
  if (found != byKey_.end()) return found->second;
  fault = {line, "an edge to " + ShownName(key) + ", which no node declares"};
  return 0;
}

bool NamedNodes::Join(uint8_t u, uint8_t v, int line, FileFault& fault) {
  if (u == v) {
    fault = {line, "a self-loop at node " + ShownName(ids_.Id(u))};
    return false;
  }
  AddEdge(graph_, u, v);
  return true;
}

void NamedNodes::Finish(GraphFile& out) const {
  out.graph = graph_;
  out.vertexCount = static_cast<uint8_t>(ids_.Renumber(out.graph, out.names));
  TypeStoredGraph(out.vertexCount, out.graph, out.typing);
}

std::string ShownName(std::string_view name) {
  return VertexIds::Shown(name);
}

std::string DirectedRefusal(std::string_view what) {
  return "a directed graph (" + std::string(what) +
         "): graphroute's graphs are undirected; --undirected reads every arc as an edge";
}
