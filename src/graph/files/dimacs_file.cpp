// DIMACS graphs (.col, .dimacs), as the colouring and clique challenges gave
// them: "c" comment lines, one problem line "p edge N M" ("p col", "p
// edges") giving the vertices 1..N and the edge count M, then "e U V" a line.
// "n V VALUE" lines give a vertex a value and leave the graph as it is. The
// edge lines must come to M, or to M edges when each is given from both ends.
#include <string>

#include "graph/files/column_words.h"
#include "graph/files/file_messages.h"
#include "graph/files/file_words.h"
#include "graph/files/format_readers.h"
#include "graph/files/graph_file.h"
#include "graph/files/line_tokens.h"
#include "graph/files/typing_lines.h"
#include "graph/files/vertex_numbering.h"
#include "graph/graph_store.h"

namespace {

// "c" alone or followed by a blank: a comment line.
bool IsCommentLine(std::string_view line) {
  return line.starts_with('c') &&
         (line.size() == 1 || IsTextBlank(static_cast<unsigned char>(line[1])));
}

// The problem words of undirected graphs.
bool IsGraphProblem(std::string_view word) {
  return word == "edge" || word == "edges" || word == "col";
}

// Counts far beyond any file of ours are still read as numbers, to say so.
constexpr std::size_t kCountDigits = 9;

struct DimacsReader {
  std::string_view name;
  std::string& message;
  Graph& graph;
  int count = 0;
  long edges = 0;  // M
  int problemLine = 0;
  long edgeLines = 0;

  bool Fail(int line, const std::string& what) {
    message = FileMessage(name, line, what);
    return false;
  }

  bool Number(std::string_view token, int line, long& value, std::string_view what) {
    if (!IsWholeNumber(token) || token.size() > kCountDigits)
      return Fail(line, (token.empty() ? std::string("nothing") : Quoted(token)) + " where " +
                            std::string(what) + " belongs");
    value = std::stol(std::string(token));
    return true;
  }

  bool Vertex(std::string_view token, int line, int& v) {
    const uint8_t number = VertexIds::NumberOf(token);
    if (number == 0 || number > count)
      return Fail(line, (token.empty() ? std::string("nothing") : Quoted(token)) +
                            " where a vertex number in 1.." + std::to_string(count) +
                            " belongs, as the problem line " + std::to_string(problemLine) +
                            " gives");
    v = number;
    return true;
  }

  bool Problem(std::string_view text, int line) {
    if (problemLine != 0)
      return Fail(line,
                  "a second problem line (the first on line " + std::to_string(problemLine) + ")");
    std::size_t at = 0;
    NextToken(text, at);
    const std::string_view problem = NextToken(text, at);
    if (!IsGraphProblem(problem))
      return Fail(line, "the problem " + Quoted(problem) +
                            " is not an undirected graph's: graphroute reads 'p edge N M' and "
                            "'p col N M'");
    long vertices = 0;
    if (!Number(NextToken(text, at), line, vertices, "the vertex count") ||
        !Number(NextToken(text, at), line, edges, "the edge count"))
      return false;
    if (vertices < 1 || vertices > MaxVertices)
      return Fail(line, "the vertex count " + std::to_string(vertices) + " is not in 1..255");
    if (const std::string_view more = NextToken(text, at); !more.empty())
      return Fail(line, Quoted(more) + " after the edge count is not understood");
    count = static_cast<int>(vertices);
    problemLine = line;
    return true;
  }

  bool Line(std::string_view text, int line) {
    std::size_t at = 0;
    const std::string_view kind = NextToken(text, at);
    if (kind.empty() || IsCommentLine(text)) return true;
    if (kind == "p") return Problem(text, line);
    if (kind != "e" && kind != "n")
      return Fail(line, Quoted(kind) + " starts no DIMACS line (c, p, e or n)");
    if (problemLine == 0)
      return Fail(line, std::string("'").append(kind).append("' before the problem line"));
    int u = 0;
    if (!Vertex(NextToken(text, at), line, u)) return false;
    const std::string_view second = NextToken(text, at);
    if (kind == "n") {
      if (!IsNumberWord(second)) return Fail(line, "'n' takes a vertex and its value");
    } else {
      int v = 0;
      if (!Vertex(second, line, v)) return false;
      if (u == v) return Fail(line, "a self-loop at vertex " + std::to_string(u));
      AddEdge(graph, static_cast<uint8_t>(u), static_cast<uint8_t>(v));
      ++edgeLines;
    }
    if (const std::string_view more = NextToken(text, at); !more.empty())
      return Fail(line, Quoted(more) + " at the end of the line is not understood");
    return true;
  }
};

}  // namespace

// Comment lines, then the problem line of an undirected graph.
bool LooksLikeDimacs(std::string_view text) {
  while (IsCommentLine(text)) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return false;
    text.remove_prefix(end + 1);
    while (!text.empty() && IsTextBlank(static_cast<unsigned char>(text[0]))) text.remove_prefix(1);
  }
  if (!text.starts_with("p ") && !text.starts_with("p\t")) return false;
  std::size_t at = 1;
  return IsGraphProblem(NextToken(text, at));
}

bool ReadDimacsGraph(std::string_view name, std::string_view bytes, const GraphReadOptions&,
                     GraphFile& out, std::string& message) {
  DimacsReader reader{name, message, out.graph};
  FileLines lines(bytes);
  std::string_view text;
  for (int line = 0; lines.Next(text, line);) {
    if (const unsigned char code = StrayControlByte(IsCommentLine(text) ? "" : text); code != 0) {
      ClearGraph(out.graph);
      return reader.Fail(line, ControlCharacter(code) + " where only numbers and blanks belong");
    }
    if (!reader.Line(text, line)) {
      ClearGraph(out.graph);
      return false;
    }
  }
  if (reader.problemLine == 0)
    return reader.Fail(LastLineOf(bytes), "no problem line 'p edge N M'");
  const int distinct = EdgeCount(static_cast<uint8_t>(reader.count), out.graph);
  if (reader.edgeLines != reader.edges && distinct != reader.edges) {
    ClearGraph(out.graph);
    return reader.Fail(reader.problemLine,
                       "the problem line gives " + std::to_string(reader.edges) +
                           " edges, and the file has " + std::to_string(reader.edgeLines) +
                           " edge lines (" + std::to_string(distinct) +
                           (distinct == 1 ? " edge)" : " edges)"));
  }
  out.vertexCount = static_cast<uint8_t>(reader.count);
  TypeStoredGraph(out.vertexCount, out.graph, out.typing);
  return true;
}
