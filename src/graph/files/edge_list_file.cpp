// Edge lists, as textbooks, NetworkX's write_edgelist and SNAP give graphs:
// one edge a line as two vertex ids, then only what those write after them
// (a weight or other numbers, a "{...}" data dict, key=value pairs), '#' to
// the end of a line a comment, blank lines passed over. A first line holding
// one number alone is the vertex count, for vertices numbered 1..255, so that
// the highest ones may have no edge. Anything else on a line is a fault at
// that line; a line that reads as another format's says which.
#include <string>
#include <vector>

#include "graph/files/column_words.h"
#include "graph/files/file_messages.h"
#include "graph/files/file_words.h"
#include "graph/files/format_readers.h"
#include "graph/files/graph_file.h"
#include "graph/files/line_tokens.h"
#include "graph/files/typing_lines.h"
#include "graph/files/vertex_numbering.h"

namespace {

// What a line of another format has where an edge list has its ids, and how
// to read that format: the misreadings of edge lists that files in the wild
// invite. Empty when the line is no other format's.
std::string OtherFormatHint(std::string_view first, std::string_view second, bool firstEdge) {
  if (second == "--" || second == "->" || first.ends_with("--") || first.ends_with("->"))
    return Quoted(second == "--" || second == "->" ? second : first) +
           " joins two ids as DOT does: a DOT file starts with 'graph {' (or give --format dot)";
  if (first.ends_with(':'))
    return Quoted(first) +
           " ends with ':': a line 'VERTEX: NEIGHBOURS' is no edge; without the colons it "
           "is an adjacency list (--format adjlist)";
  if (second.starts_with('{'))
    return Quoted(second) +
           " where the second vertex id belongs: a multi-line adjacency list? (--format "
           "multiline-adjlist)";
  for (const std::string_view section : {"*vertices", "*edges", "*arcs", "*network"})
    if (SameWordIgnoringCase(first, section))
      return Quoted(first) +
             " starts a Pajek section: Pajek networks are read as such (the ending .net, or "
             "--format pajek)";
  if (first == "p" && (second == "edge" || second == "col"))
    return "a DIMACS problem line: DIMACS graphs are read as such (the ending .col, or "
           "--format dimacs)";
  if (firstEdge && AreEndColumns(first, second, false))
    return Quoted(std::string(first) + " " + std::string(second)) +
           " is a line of column names: a table with a header is read as CSV (the ending "
           ".csv or .tsv, or --format csv)";
  return "";
}

// Whether the line's first tab-separated column holds a blank between two
// words: a TSV table's names with blanks, cut at the blank here.
bool HoldsTsvNames(std::string_view text) {
  const std::size_t tab = text.find('\t');
  if (tab == std::string_view::npos) return false;
  const std::string_view column = text.substr(0, tab);
  const std::size_t start = column.find_first_not_of(" \v\f\r");
  if (start == std::string_view::npos) return false;
  const std::size_t blank = column.find(' ', start);
  return blank != std::string_view::npos && column.find_last_not_of(" \v\f\r") > blank;
}

struct EdgeListReader {
  EdgeListReader(std::string_view fileName, std::string& fault) : name(fileName), message(fault) {}

  std::string_view name;
  std::string& message;
  VertexIds ids;
  int firstLine[MaxVertices + 1] = {};  // where each id first stands
  int count = 0;                        // from the count line, 0 without one
  int countLine = 0;

  bool Fail(int line, const std::string& what) {
    message = FileMessage(name, line, what);
    return false;
  }

  bool Vertex(std::string_view id, int line, uint8_t& number) {
    number = ids.Add(id);
    if (number == 0) return Fail(line, VertexIds::OverLimit(id));
    if (firstLine[number] == 0) firstLine[number] = line;
    return true;
  }

  bool Line(std::string_view text, int line, Graph& graph) {
    std::string fault;
    text = IdsBeforeComment(text, fault);
    if (!fault.empty()) return Fail(line, fault);
    std::size_t at = 0;
    const std::string_view first = NextToken(text, at);
    if (first.empty()) return true;
    const std::string_view second = NextToken(text, at);
    if (second.empty()) {
      if (countLine != 0 || ids.Count() != 0 || !IsWholeNumber(first)) {
        const bool columns = first.find_first_of(",;") != std::string_view::npos;
        return Fail(line, Quoted(first) + " alone on its line: an edge is two vertex ids" +
                              (columns ? "; columns separated by commas or semicolons are "
                                         "read as CSV (the ending .csv, or --format csv)"
                                       : ""));
      }
      const uint8_t number = VertexIds::NumberOf(first);
      if (number == 0)
        return Fail(line, "the vertex count " + VertexIds::Shown(first) + " is not in 1..255");
      count = number;
      countLine = line;
      return true;
    }
    if (const std::string hint = OtherFormatHint(first, second, ids.Count() == 0); !hint.empty())
      return Fail(line, hint);
    if (std::string_view odd; !IsEdgeData(text.substr(at), odd)) {
      if (HoldsTsvNames(text))
        return Fail(line,
                    "tab-separated columns hold names with blanks: a TSV table is read as "
                    "such (the ending .tsv, or --format csv)");
      return Fail(line, Quoted(odd) +
                            " after the two vertex ids is not understood: only numbers (a "
                            "weight), a {...} data dict or key=value pairs may follow them");
    }
    uint8_t u = 0;
    uint8_t v = 0;
    if (!Vertex(first, line, u) || !Vertex(second, line, v)) return false;
    if (u == v) return Fail(line, "a self-loop at vertex " + VertexIds::Shown(first));
    AddEdge(graph, u, v);
    return true;
  }

  // With a count line, every id is a number within it.
  bool WithinCount() {
    for (int n = 1; n <= ids.Count(); ++n) {
      const std::string_view id = ids.Id(static_cast<uint8_t>(n));
      const uint8_t number = VertexIds::NumberOf(id);
      if (number == 0 || number > count)
        return Fail(firstLine[n], "vertex " + VertexIds::Shown(id) + " is not a number in 1.." +
                                      std::to_string(count) + ", as the vertex count on line " +
                                      std::to_string(countLine) + " asks");
    }
    return true;
  }
};

}  // namespace

namespace {

// Rows of numbers, as many as each row has, and at least three, symmetric or
// all zeros and ones: an adjacency matrix, whose rows would read as edges
// between their first two numbers. `rows` is how many.
bool LooksLikeAdjacencyMatrix(std::string_view bytes, int& rows, int& firstLine) {
  std::vector<std::vector<std::string_view>> matrix;
  bool zerosAndOnes = true;
  firstLine = 0;
  FileLines lines(bytes);
  std::string_view whole;
  for (int line = 0; lines.Next(whole, line);) {
    const std::string_view text = BeforeComment(whole, '#');
    std::vector<std::string_view> row;
    for (std::size_t at = 0;;) {
      const std::string_view token = NextToken(text, at);
      if (token.empty()) break;
      if (!IsNumberWord(token) || row.size() == MaxVertices) return false;
      zerosAndOnes = zerosAndOnes && (token == "0" || token == "1");
      row.push_back(token);
    }
    if (row.empty()) continue;
    if (firstLine == 0) firstLine = line;
    if (!matrix.empty() && row.size() != matrix[0].size()) return false;
    if (matrix.size() > MaxVertices) return false;
    matrix.push_back(std::move(row));
  }
  rows = static_cast<int>(matrix.size());
  if (rows < 3 || matrix[0].size() != matrix.size()) return false;
  if (zerosAndOnes) return true;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < i; ++j)
      if (matrix[i][j] != matrix[j][i]) return false;
  return true;
}

}  // namespace

bool RefuseAdjacencyMatrix(std::string_view name, std::string_view bytes, std::string& message) {
  int rows = 0;
  int firstLine = 0;
  if (!LooksLikeAdjacencyMatrix(bytes, rows, firstLine)) return false;
  message = FileMessage(name, firstLine,
                        std::to_string(rows) + " rows of " + std::to_string(rows) +
                            " numbers: an adjacency matrix, which graphroute does not read; "
                            "write one edge a line");
  return true;
}

bool ReadEdgeListGraph(std::string_view name, std::string_view bytes, GraphFile& out,
                       std::string& message) {
  if (RefuseAdjacencyMatrix(name, bytes, message)) return false;
  EdgeListReader reader(name, message);
  FileLines lines(bytes);
  std::string_view text;
  for (int line = 0; lines.Next(text, line);) {
    if (!reader.Line(text, line, out.graph)) {
      ClearGraph(out.graph);
      return false;
    }
  }
  if (reader.countLine != 0 && !reader.WithinCount()) {
    ClearGraph(out.graph);
    return false;
  }
  if (reader.countLine == 0 && reader.ids.Count() == 0)
    return reader.Fail(LastLineOf(bytes), "no edges and no vertex count");
  const int highest = reader.ids.Renumber(out.graph, out.names);
  out.vertexCount = static_cast<uint8_t>(reader.countLine != 0 ? reader.count : highest);
  TypeStoredGraph(out.vertexCount, out.graph, out.typing);
  return true;
}
