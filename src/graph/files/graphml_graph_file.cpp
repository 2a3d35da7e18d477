// GraphML, as NetworkX, igraph, Gephi and yEd write it:
//
//   <graphml xmlns="http://graphml.graphdrawing.org/xmlns">
//     <key id="d0" for="node" attr.name="label" attr.type="string"/>
//     <graph edgedefault="undirected">
//       <node id="Myriel"/>
//       <edge source="Napoleon" target="Myriel"/>
//     </graph>
//   </graphml>
//
// read with expat. The names are the nodes' ids, which edges refer to; keys,
// data and every element of another namespace (yEd's drawings) are passed
// over. One graph a file; nested graphs, hyperedges and DTD entities are
// refused rather than guessed at.
#include <expat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "graph/files/file_messages.h"
#include "graph/files/format_readers.h"
#include "graph/files/graph_file.h"
#include "graph/files/graph_file_format.h"
#include "graph/files/named_nodes.h"

namespace {

constexpr char kNamespace[] = "http://graphml.graphdrawing.org/xmlns";
// Expat joins an element's namespace and local name with this.
constexpr char kSeparator = '\x01';

// A GraphML element's local name; "" for an element of another namespace.
std::string_view GraphMlName(std::string_view qualified) {
  const std::size_t separator = qualified.find(kSeparator);
  if (separator == std::string_view::npos) return qualified;
  if (qualified.substr(0, separator) != kNamespace) return "";
  return qualified.substr(separator + 1);
}

// The attribute `name` (without a namespace) of an element, or nullptr.
const char* Attribute(const XML_Char** attributes, std::string_view name) {
  for (int i = 0; attributes[i] != nullptr; i += 2)
    if (name == attributes[i]) return attributes[i + 1];
  return nullptr;
}

struct Edge {
  std::string source;
  std::string target;
  bool arc;
  int line;
};

struct GraphMlRead {
  std::string_view bytes;
  std::size_t countedTo = 0;
  int countedLine = 1;
  XML_Parser parser = nullptr;
  FileFault fault;
  bool failed = false;
  int depth = 0;       // elements open
  int graphDepth = 0;  // the depth of the graph's element while it is open, else 0
  bool sawGraph = false;
  bool directed = false;  // edgedefault="directed"
  int directedLine = 0;
  std::vector<Edge> edges;
  NamedNodes nodes;

  // The line of the event the parser is at, counted in '\n's as every reader
  // counts them: expat's own count takes a lone '\r' for a line end too.
  // Events come in the file's order, so the count goes on from the last one.
  int Line() {
    // Expat 2.9 (Debian 13) deprecates this for XML_GetCurrentByteIndex64,
    // which Debian 12's 2.5 lacks; a file here is far below either's limit.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const XML_Index index = XML_GetCurrentByteIndex(parser);
#pragma GCC diagnostic pop
    const std::size_t at =
        index < 0 ? countedTo : std::min(static_cast<std::size_t>(index), bytes.size());
    if (at < countedTo) {
      countedTo = 0;
      countedLine = 1;
    }
    for (; countedTo < at; ++countedTo) countedLine += bytes[countedTo] == '\n';
    return countedLine;
  }

  void Fail(int line, std::string what) {
    if (failed) return;
    failed = true;
    fault = {line, std::move(what)};
    XML_StopParser(parser, XML_FALSE);
  }

  void Start(std::string_view element, const XML_Char** attributes) {
    ++depth;
    const std::string_view local = GraphMlName(element);
    if (depth == 1) {
      if (local != "graphml")
        Fail(Line(), "not GraphML: the file's element is " +
                         Quoted(std::string("<")
                                    .append(element.substr(element.find(kSeparator) + 1))
                                    .append(">")) +
                         ", not <graphml>");
      return;
    }
    if (local == "graph") return StartGraph(attributes);
    if (graphDepth == 0 || depth != graphDepth + 1) return;
    if (local == "node") return StartNode(attributes);
    if (local == "edge") return StartEdge(attributes);
    if (local == "hyperedge") Fail(Line(), "a hyperedge, which joins more than two nodes");
  }

  void StartGraph(const XML_Char** attributes) {
    if (depth != 2) return Fail(Line(), "a graph inside a node: nested graphs are not read");
    if (sawGraph) return Fail(Line(), "a second graph in one file");
    sawGraph = true;
    graphDepth = depth;
    const char* edgeDefault = Attribute(attributes, "edgedefault");
    if (edgeDefault == nullptr || std::strcmp(edgeDefault, "undirected") == 0) return;
    if (std::strcmp(edgeDefault, "directed") != 0)
      return Fail(Line(),
                  "edgedefault is \"directed\" or \"undirected\", not " + Quoted(edgeDefault));
    directed = true;
    directedLine = Line();
  }

  void StartNode(const XML_Char** attributes) {
    const char* id = Attribute(attributes, "id");
    if (id == nullptr) return Fail(Line(), "a node without an id");
    if (!nodes.Declare(id, id, Line(), fault)) Fail(fault.line, fault.what);
  }

  void StartEdge(const XML_Char** attributes) {
    const char* source = Attribute(attributes, "source");
    const char* target = Attribute(attributes, "target");
    if (source == nullptr || target == nullptr)
      return Fail(Line(), std::string("an edge without a ") + (source ? "target" : "source"));
    const char* directedEdge = Attribute(attributes, "directed");
    bool arc = directed;
    if (directedEdge != nullptr) {
      if (std::strcmp(directedEdge, "true") != 0 && std::strcmp(directedEdge, "false") != 0)
        return Fail(Line(), "directed is \"true\" or \"false\", not " + Quoted(directedEdge));
      arc = std::strcmp(directedEdge, "true") == 0;
    }
    edges.push_back({source, target, arc, Line()});
  }

  void End() {
    if (depth == graphDepth) graphDepth = 0;
    --depth;
  }
};

void XMLCALL StartElement(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto& read = *static_cast<GraphMlRead*>(data);
  if (!read.failed) read.Start(name, attributes);
}

void XMLCALL EndElement(void* data, const XML_Char*) {
  static_cast<GraphMlRead*>(data)->End();
}

// Entities declared in a DTD can make a small file expand without bound, and
// no GraphML writer declares any.
void XMLCALL EntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int,
                               const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
  auto& read = *static_cast<GraphMlRead*>(data);
  read.Fail(read.Line(), "an entity declaration, which graphroute does not read");
}

// The whole file through the parser; false when it stopped at a fault.
bool Parse(GraphMlRead& read, std::string_view bytes) {
  // Expat takes a length that fits an int; a larger file goes in pieces.
  constexpr std::size_t kPiece = 1 << 24;
  std::size_t at = 0;
  do {
    const std::size_t length = std::min(kPiece, bytes.size() - at);
    const bool last = at + length == bytes.size();
    if (XML_Parse(read.parser, bytes.data() + at, static_cast<int>(length), last) ==
        XML_STATUS_ERROR) {
      if (!read.failed)
        read.fault = {read.Line(),
                      std::string("not XML: ") + XML_ErrorString(XML_GetErrorCode(read.parser))};
      return false;
    }
    at += length;
  } while (at < bytes.size());
  return !read.failed;
}

}  // namespace

bool ReadGraphMlGraph(std::string_view name, std::string_view bytes,
                      const GraphReadOptions& options, GraphFile& out, std::string& message) {
  GraphMlRead read;
  read.bytes = bytes;
  read.parser = XML_ParserCreateNS(nullptr, kSeparator);
  if (read.parser == nullptr) {
    message = FileMessage(name, 1, "no memory to read it");
    return false;
  }
  XML_SetUserData(read.parser, &read);
  XML_SetElementHandler(read.parser, StartElement, EndElement);
  XML_SetEntityDeclHandler(read.parser, EntityDeclaration);
  const bool parsed = Parse(read, bytes);
  XML_ParserFree(read.parser);
  FileFault& fault = read.fault;
  const auto refuse = [&] {
    message = FileMessage(name, fault.line, fault.what);
    return false;
  };
  if (!parsed) return refuse();
  if (!read.sawGraph) {
    fault = {LastLineOf(bytes), "no <graph> in the file"};
    return refuse();
  }
  if (read.nodes.Count() == 0) {
    fault = {LastLineOf(bytes), "the graph has no nodes"};
    return refuse();
  }
  if (read.directed && !options.undirected) {
    fault = {read.directedLine, DirectedRefusal("edgedefault=\"directed\"")};
    return refuse();
  }
  for (const Edge& edge : read.edges) {
    if (edge.arc && !options.undirected) {
      fault = {edge.line, DirectedRefusal("an edge directed=\"true\"")};
      return refuse();
    }
    const uint8_t u = read.nodes.Find(edge.source, edge.line, fault);
    const uint8_t v = u == 0 ? 0 : read.nodes.Find(edge.target, edge.line, fault);
    if (v == 0 || !read.nodes.Join(u, v, edge.line, fault)) return refuse();
  }
  read.nodes.Finish(out);
  return true;
}
