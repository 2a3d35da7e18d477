// NetworkX's adjacency lists (write_adjlist): a line a vertex, its id first
// and then its neighbours' ids, '#' to the end of a line a comment. A vertex
// alone on its line has no neighbours there; each edge may be given once or
// from both ends.
#include <string>

#include "graph/files/file_messages.h"
#include "graph/files/format_readers.h"
#include "graph/files/graph_file.h"
#include "graph/files/line_tokens.h"
#include "graph/files/typing_lines.h"
#include "graph/files/vertex_numbering.h"

namespace {

// Tokens NetworkX would take for ids that are plainly another format's.
std::string OtherFormatHint(std::string_view token, bool first) {
  if (first && token.ends_with(':') && token.size() > 1)
    return Quoted(token) + " ends with ':': write a vertex and its neighbours without the colon";
  if (token.starts_with('{'))
    return Quoted(token) +
           " is a data dict, not a vertex id: a multi-line adjacency list? "
           "(--format multiline-adjlist)";
  if (token == "--" || token == "->")
    return Quoted(token) +
           " joins two ids as DOT does: a DOT file starts with 'graph {' (or "
           "give --format dot)";
  return "";
}

}  // namespace

bool ReadAdjlistGraph(std::string_view name, std::string_view bytes, const GraphReadOptions&,
                      GraphFile& out, std::string& message) {
  VertexIds ids;
  const auto fail = [&](int line, const std::string& what) {
    message = FileMessage(name, line, what);
    ClearGraph(out.graph);
    return false;
  };
  FileLines lines(bytes);
  std::string_view whole;
  for (int line = 0; lines.Next(whole, line);) {
    std::string fault;
    const std::string_view text = IdsBeforeComment(whole, fault);
    if (!fault.empty()) return fail(line, fault);
    std::size_t at = 0;
    uint8_t vertex = 0;
    std::string_view first;
    for (std::string_view token = NextToken(text, at); !token.empty();
         token = NextToken(text, at)) {
      if (const std::string hint = OtherFormatHint(token, vertex == 0); !hint.empty())
        return fail(line, hint);
      const uint8_t number = ids.Add(token);
      if (number == 0) return fail(line, VertexIds::OverLimit(token));
      if (vertex == 0) {
        vertex = number;
        first = token;
        continue;
      }
      if (number == vertex) return fail(line, "a self-loop at vertex " + VertexIds::Shown(first));
      AddEdge(out.graph, vertex, number);
    }
  }
  if (ids.Count() == 0) {
    message = FileMessage(name, LastLineOf(bytes), "no vertices");
    return false;
  }
  out.vertexCount = static_cast<uint8_t>(ids.Renumber(out.graph, out.names));
  TypeStoredGraph(out.vertexCount, out.graph, out.typing);
  return true;
}
