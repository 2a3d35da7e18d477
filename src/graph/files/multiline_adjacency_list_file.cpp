// NetworkX's multi-line adjacency lists (write_multiline_adjlist): a line
// "VERTEX DEGREE", then DEGREE lines each holding one neighbour, perhaps with
// its edge's data dict ("b {'weight': 2}"); '#' to the end of a line a
// comment, blank lines passed over.
#include <string>

#include "graph/files/file_messages.h"
#include "graph/files/format_readers.h"
#include "graph/files/graph_file.h"
#include "graph/files/line_tokens.h"
#include "graph/files/typing_lines.h"
#include "graph/files/vertex_numbering.h"

namespace {

// A degree no vertex of 255 can have, as many times over as one may list it.
constexpr int kDegreeLimit = 1 << 20;

}  // namespace

bool ReadMultilineAdjlistGraph(std::string_view name, std::string_view bytes,
                               const GraphReadOptions&, GraphFile& out, std::string& message) {
  VertexIds ids;
  const auto fail = [&](int line, const std::string& what) {
    message = FileMessage(name, line, what);
    ClearGraph(out.graph);
    return false;
  };
  uint8_t vertex = 0;  // whose neighbours the lines list
  std::string vertexId;
  int left = 0;  // neighbour lines still to come
  int vertexLine = 0;
  int degree = 0;
  FileLines lines(bytes);
  std::string_view whole;
  for (int line = 0; lines.Next(whole, line);) {
    std::string fault;
    const std::string_view text = IdsBeforeComment(whole, fault);
    if (!fault.empty()) return fail(line, fault);
    std::size_t at = 0;
    const std::string_view id = NextToken(text, at);
    if (id.empty()) continue;
    const std::string_view second = NextToken(text, at);
    const std::size_t restStart = at;
    const std::string_view third = NextToken(text, at);
    const uint8_t number = ids.Add(id);
    if (number == 0) return fail(line, VertexIds::OverLimit(id));
    if (left == 0) {
      if (second.empty() || !third.empty() || !IsWholeNumber(second) || second.size() > 7)
        return fail(line,
                    "a vertex's line is 'VERTEX DEGREE', its neighbours on the DEGREE "
                    "lines after it; here " +
                        Quoted(text));
      degree = std::stoi(std::string(second));
      if (degree > kDegreeLimit)
        return fail(line, "the degree " + std::string(second) + " is too high");
      vertex = number;
      vertexId = id;
      vertexLine = line;
      left = degree;
      continue;
    }
    // The neighbour, then nothing or its edge's data dict.
    if (!second.empty()) {
      std::string_view data = text.substr(restStart - second.size());
      while (!data.empty() && static_cast<unsigned char>(data.back()) <= ' ') data.remove_suffix(1);
      if (!data.starts_with('{') || !data.ends_with('}'))
        return fail(line, Quoted(second) + " after the neighbour " + VertexIds::Shown(id) +
                              " is not understood: only its edge's {...} data dict may follow");
    }
    if (number == vertex) return fail(line, "a self-loop at vertex " + VertexIds::Shown(id));
    AddEdge(out.graph, vertex, number);
    --left;
  }
  if (left != 0)
    return fail(LastLineOf(bytes), "vertex " + VertexIds::Shown(vertexId) + " has the degree " +
                                       std::to_string(degree) + " on line " +
                                       std::to_string(vertexLine) + ", but only " +
                                       std::to_string(degree - left) + " neighbour lines follow");
  if (ids.Count() == 0) {
    message = FileMessage(name, LastLineOf(bytes), "no vertices");
    return false;
  }
  out.vertexCount = static_cast<uint8_t>(ids.Renumber(out.graph, out.names));
  TypeStoredGraph(out.vertexCount, out.graph, out.typing);
  return true;
}
