// Pajek's networks (.net, and the project files .paj that hold them), as
// Pajek, NetworkX and igraph write them:
//
//   *Network name          (may be left out)
//   *Vertices 3            the vertices are 1..3
//   1 "Nizhny Novgorod"    a vertex's label, quoted or one word, then its
//   2 Kazan 0.1 0.2        drawing (coordinates, shape, colours), passed over
//   *Edges                 one edge a line, perhaps with a weight and drawing
//   1 2 1.0
//   *Edgeslist             a vertex and its neighbours on one line
//   1 2 3
//
// '%' lines are comments. *Arcs and *Arcslist are directed: read only with
// --undirected, each arc an edge. A project's *Partition and *Vector
// sections (a value a vertex) leave the graph alone and are passed over; a
// second network, or a *Matrix, is refused. Vertices are named by their
// labels, numbered as the other formats' ids are; a vertex without a label
// is its number.
#include <string>
#include <vector>

#include "graph/files/file_messages.h"
#include "graph/files/file_words.h"
#include "graph/files/format_readers.h"
#include "graph/files/graph_file.h"
#include "graph/files/line_tokens.h"
#include "graph/files/typing_lines.h"
#include "graph/files/vertex_numbering.h"

namespace {

enum class Section : uint8_t { kNone, kVertices, kEdges, kEdgesList, kPassedOver };

struct SectionWord {
  std::string_view word;
  Section section;
  bool directed;
};
constexpr SectionWord kSections[] = {
    {"*vertices", Section::kVertices, false},   {"*edges", Section::kEdges, false},
    {"*edgeslist", Section::kEdgesList, false}, {"*arcs", Section::kEdges, true},
    {"*arcslist", Section::kEdgesList, true},   {"*partition", Section::kPassedOver, false},
    {"*vector", Section::kPassedOver, false},   {"*permutation", Section::kPassedOver, false},
};

// The next token: a run of non-blanks, or a "quoted" label (without its
// quotes). `open` is set when a quote is not closed.
std::string_view NextPajekToken(std::string_view line, std::size_t& at, bool& quoted, bool& open) {
  while (at < line.size() && IsTextBlank(static_cast<unsigned char>(line[at]))) ++at;
  quoted = at < line.size() && line[at] == '"';
  if (!quoted) return NextToken(line, at);
  const std::size_t close = line.find('"', at + 1);
  open = close == std::string_view::npos;
  if (open) return {};
  const std::string_view token = line.substr(at + 1, close - at - 1);
  at = close + 1;
  return token;
}

struct PajekReader {
  std::string_view name;
  std::string& message;
  bool undirected;
  Graph& graph;
  int count = -1;  // from *Vertices; -1 before it
  int countLine = 0;
  bool networkNamed = false;
  Section section = Section::kNone;
  std::vector<std::string> labels = {};
  std::vector<int> labelLines = {};

  bool Fail(int line, const std::string& what) {
    message = FileMessage(name, line, what);
    return false;
  }

  // A vertex number in 1..count.
  bool Vertex(std::string_view token, int line, int& v) {
    v = VertexIds::NumberOf(token);
    if (v == 0 || v > count)
      return Fail(line, Quoted(token) + " is not a vertex number in 1.." + std::to_string(count) +
                            ", as *Vertices on line " + std::to_string(countLine) + " gives");
    return true;
  }

  bool Edge(int u, int v, int line) {
    if (u == v) return Fail(line, "a self-loop at vertex " + std::to_string(u));
    AddEdge(graph, static_cast<uint8_t>(u), static_cast<uint8_t>(v));
    return true;
  }

  bool SectionLine(std::string_view word, std::string_view text, int line) {
    if (SameWordIgnoringCase(word, "*network")) {
      if (networkNamed || count >= 0)
        return Fail(line, "a second network: graphroute reads one graph a file");
      networkNamed = true;
      return true;
    }
    if (SameWordIgnoringCase(word, "*matrix"))
      return Fail(line,
                  "a *Matrix section, which graphroute does not read: give the edges as "
                  "*Edges or *Edgeslist");
    for (const SectionWord& known : kSections) {
      if (!SameWordIgnoringCase(word, known.word)) continue;
      if (known.section == Section::kPassedOver) {
        section = Section::kPassedOver;
        return true;
      }
      if (section == Section::kPassedOver && known.section == Section::kVertices) return true;
      if (known.section == Section::kVertices) return Count(text, line);
      if (count < 0) return Fail(line, Quoted(word) + " before *Vertices");
      if (known.directed && !undirected)
        return Fail(line, Quoted(word) +
                              ": a directed network; graphroute's graphs are undirected, "
                              "and --undirected reads each arc as an edge");
      section = known.section;
      return true;
    }
    return Fail(line, Quoted(word) + " is no Pajek section graphroute reads");
  }

  bool Count(std::string_view text, int line) {
    if (count >= 0)
      return Fail(line, "a second *Vertices (the first on line " + std::to_string(countLine) +
                            "): graphroute reads one graph a file");
    std::size_t at = 0;
    NextToken(text, at);
    const std::string_view number = NextToken(text, at);
    const std::string_view firstMode = NextToken(text, at);  // a two-mode network's first part
    if (!IsWholeNumber(number) || number.size() > 4)
      return Fail(line, "*Vertices needs the vertex count, not " +
                            (number.empty() ? std::string("nothing") : Quoted(number)));
    count = std::stoi(std::string(number));
    countLine = line;
    if (count < 1 || count > MaxVertices)
      return Fail(line, "the vertex count " + std::string(number) + " is not in 1..255");
    if (!firstMode.empty() && (!IsWholeNumber(firstMode) || firstMode.size() > 4 ||
                               std::stoi(std::string(firstMode)) > count))
      return Fail(line, Quoted(firstMode) + " after the vertex count is not understood");
    if (!NextToken(text, at).empty())
      return Fail(line, "*Vertices takes the vertex count (and a two-mode network's first part)");
    labels.assign(count + 1, "");
    labelLines.assign(count + 1, line);
    section = Section::kVertices;
    return true;
  }

  bool Line(std::string_view text, int line) {
    std::size_t at = 0;
    bool quoted = false;
    bool open = false;
    const std::string_view first = NextPajekToken(text, at, quoted, open);
    if (open) return Fail(line, "a quoted label not closed on its line");
    if (first.empty() && !quoted) return true;
    if (first.starts_with('*') && !quoted) return SectionLine(first, text, line);
    switch (section) {
      case Section::kPassedOver:
        return true;
      case Section::kNone:
        return Fail(line, Quoted(first) + " before *Vertices");
      case Section::kVertices: {
        int v = 0;
        if (!Vertex(first, line, v)) return false;
        const std::string_view label = NextPajekToken(text, at, quoted, open);
        if (open) return Fail(line, "a quoted label not closed on its line");
        if (label.empty() && quoted)
          return Fail(line, "an empty label for vertex " + std::to_string(v));
        if (labelLines[v] != countLine)
          return Fail(line, "vertex " + std::to_string(v) + " again (first on line " +
                                std::to_string(labelLines[v]) + ")");
        labels[v] = label;
        labelLines[v] = line;
        return true;
      }
      case Section::kEdges: {
        int u = 0;
        int v = 0;
        bool alsoQuoted = false;
        const std::string_view second = NextPajekToken(text, at, alsoQuoted, open);
        if (second.empty()) return Fail(line, "an edge needs two vertex numbers");
        // A weight and the edge's drawing follow; they leave the graph as it is.
        return Vertex(first, line, u) && Vertex(second, line, v) && Edge(u, v, line);
      }
      case Section::kEdgesList: {
        int u = 0;
        if (!Vertex(first, line, u)) return false;
        for (std::string_view token = NextToken(text, at); !token.empty();
             token = NextToken(text, at)) {
          int v = 0;
          if (!Vertex(token, line, v) || !Edge(u, v, line)) return false;
        }
        return true;
      }
    }
    return true;
  }

  // The ids 1..count in order, labels where given: first-appearance numbers
  // that are the Pajek numbers themselves. Two vertices of one label are refused.
  bool Name(VertexIds& ids) {
    for (int v = 1; v <= count; ++v) {
      const std::string id = labels[v].empty() ? std::to_string(v) : labels[v];
      if (ids.Add(id) != v) {
        int other = 1;
        while (other < v && (labels[other].empty() ? std::to_string(other) : labels[other]) != id)
          ++other;
        return Fail(labelLines[v], "vertex " + std::to_string(v) + " is called " +
                                       VertexIds::Shown(id) + ", as vertex " +
                                       std::to_string(other) + " is");
      }
    }
    return true;
  }
};

}  // namespace

// Past '%' comment lines (and the blanks after them), *Vertices or *Network.
bool LooksLikePajek(std::string_view text) {
  while (text.starts_with('%')) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return false;
    text.remove_prefix(end + 1);
    while (!text.empty() && IsTextBlank(static_cast<unsigned char>(text[0]))) text.remove_prefix(1);
  }
  for (const std::string_view start : {"*vertices", "*network"})
    if (text.size() >= start.size() && SameWordIgnoringCase(text.substr(0, start.size()), start))
      return true;
  return false;
}

bool ReadPajekGraph(std::string_view name, std::string_view bytes, const GraphReadOptions& options,
                    GraphFile& out, std::string& message) {
  PajekReader reader{name, message, options.undirected, out.graph};
  FileLines lines(bytes);
  std::string_view text;
  for (int line = 0; lines.Next(text, line);) {
    if (text.starts_with('%')) continue;
    if (const unsigned char code = StrayControlByte(text); code != 0) {
      ClearGraph(out.graph);
      return reader.Fail(line, ControlCharacter(code) + " where only text belongs");
    }
    if (!reader.Line(text, line)) {
      ClearGraph(out.graph);
      return false;
    }
  }
  if (reader.count < 0) return reader.Fail(LastLineOf(bytes), "no *Vertices line");
  VertexIds ids;
  if (!reader.Name(ids)) {
    ClearGraph(out.graph);
    return false;
  }
  out.vertexCount = static_cast<uint8_t>(ids.Renumber(out.graph, out.names));
  TypeStoredGraph(out.vertexCount, out.graph, out.typing);
  return true;
}
