// Edge lists, as textbooks and NetworkX's write_edgelist give graphs: one
// edge a line as two vertex ids, anything after them ignored (NetworkX adds
// "{}" or a weight), '#' to the end of a line a comment, blank lines passed
// over. A first line holding one number alone is the vertex count, for
// vertices numbered 1..255, so that the highest ones may have no edge.
#include <string>

#include "graph/files/file_messages.h"
#include "graph/files/file_words.h"
#include "graph/files/format_readers.h"
#include "graph/files/graph_file.h"
#include "graph/files/typing_lines.h"
#include "graph/files/vertex_numbering.h"

namespace {

// The next token of `line` from `at`: a run of codes above 32; empty at its end.
std::string_view NextToken(std::string_view line, std::size_t& at) {
  while (at < line.size() && static_cast<unsigned char>(line[at]) <= ' ') ++at;
  const std::size_t start = at;
  while (at < line.size() && static_cast<unsigned char>(line[at]) > ' ') ++at;
  return line.substr(start, at - start);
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
    if (number == 0)
      return Fail(line,
                  "vertex " + VertexIds::Shown(id) + " would be a 256th vertex (at most 255)");
    if (firstLine[number] == 0) firstLine[number] = line;
    return true;
  }

  bool Line(std::string_view text, int line, Graph& graph) {
    if (const std::size_t comment = text.find('#'); comment != std::string_view::npos)
      text = text.substr(0, comment);
    for (const char c : text) {
      const auto code = static_cast<unsigned char>(c);
      if (IsControlByte(code) && !IsTextBlank(code))
        return Fail(line, ControlCharacter(code) + " where only vertex ids and blanks belong");
    }
    std::size_t at = 0;
    const std::string_view first = NextToken(text, at);
    if (first.empty()) return true;
    const std::string_view second = NextToken(text, at);
    if (second.empty()) {
      if (countLine != 0 || ids.Count() != 0 || !IsWholeNumber(first))
        return Fail(line, Quoted(first) + " alone on its line: an edge is two vertex ids");
      const uint8_t number = VertexIds::NumberOf(first);
      if (number == 0)
        return Fail(line, "the vertex count " + VertexIds::Shown(first) + " is not in 1..255");
      count = number;
      countLine = line;
      return true;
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

bool ReadEdgeListGraph(std::string_view name, std::string_view bytes, GraphFile& out,
                       std::string& message) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  EdgeListReader reader(name, message);
  int line = 1;
  for (std::size_t start = 0; start <= bytes.size(); ++line) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    if (!reader.Line(bytes.substr(start, end - start), line, out.graph)) {
      ClearGraph(out.graph);
      return false;
    }
    start = end + 1;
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
