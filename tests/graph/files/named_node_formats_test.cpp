// GML, GraphML and node-link JSON: the names each format gives its nodes, the
// edges between them, directed graphs read only on request, and every fault
// named with its line. The files the tools themselves write are checked
// beside NetworkX in peer_corpus_test.cpp; these are the small cases.
#include <gtest/gtest.h>

#include <string>

#include "dialogue/dialogue_scripts.h"
#include "graph/files/graph_file.h"
#include "graph/vertex_names.h"
#include "graph_file_refusal.h"
#include "picture/vertex_label.h"

namespace {

using Format = GraphFileFormat;

bool Read(Format format, const std::string& text, bool undirected, GraphFile& file,
          std::string& message) {
  GraphReadOptions options;
  options.undirected = undirected;
  return ReadGraphFileAs(format, "g", text, options, file, message);
}

std::string NamesOf(const GraphFile& file) {
  if (!file.names.named) return "";
  std::string names;
  for (int v = 1; v <= file.vertexCount; ++v)
    names += (v > 1 ? " " : "") + VertexLabel(file.names, static_cast<uint8_t>(v));
  return names;
}

struct ReadCase {
  const char* what;
  Format format;
  const char* text;
  bool undirected;
  const char* edges;
  const char* names;  // in vertex order; "" when the vertices are their numbers
};

const ReadCase kReads[] = {
    // GML: the label names a node, the id when it has none; edges refer to ids.
    {"GML, labels as NetworkX writes them", Format::kGml,
     "graph [\n  node [\n    id 0\n    label \"Mr. Hi\"\n    club \"Mr. Hi\"\n  ]\n"
     "  node [ id 1 label \"Officer\" ]\n  edge [ source 1 target 0 weight 4.5 ]\n]\n",
     false, "1-2", "Mr. Hi Officer"},
    {"GML, ids alone as igraph writes them, numbered from 0", Format::kGml,
     "Creator \"igraph version 0.10.2\"\nVersion 1\ngraph\n[\n  directed 0\n"
     "  node\n  [\n    id 0\n  ]\n  node\n  [\n    id 2\n  ]\n  node [ id 1 ]\n"
     "  edge\n  [\n    source 0\n    target 2\n  ]\n  edge [ source 2 target 1 ]\n]\n",
     false, "1-3 2-3", "0 1 2"},
    {"GML, ids 1..n are the vertices themselves", Format::kGml,
     "graph [ node [ id 3 ] node [ id 1 ] edge [ source 3 target 1 ] ]", false, "1-3", ""},
    {"GML, references, comments, nested lists and infinities passed over", Format::kGml,
     "# a comment\ngraph [ name \"a &amp; b\" node [ id 1 label \"Caf&#233;\" graphics [ x 1.5e3 "
     "y -INF ] ] node [ id 2 label \"&#x416;&quot;\" ] edge [ source 1 target 2 ] edge [ source "
     "2 target 1 ] ]",
     false, "1-2", "Café Ж\""},
    {"GML, string ids apart from integer ones", Format::kGml,
     "graph [ node [ id \"7\" label \"a\" ] node [ id 7 label \"b\" ] edge [ source \"7\" target "
     "7 ] ]",
     false, "1-2", "a b"},
    {"GML, a directed graph on request: both arcs one edge", Format::kGml,
     "graph [ directed 1 node [ id 0 ] node [ id 1 ] node [ id 2 ] edge [ source 0 target 1 ] "
     "edge [ source 1 target 0 ] edge [ source 2 target 1 ] ]",
     true, "1-2 2-3", "0 1 2"},
    // GraphML: names are the ids; keys, data and other namespaces passed over.
    {"GraphML, as NetworkX writes it", Format::kGraphml,
     "<?xml version='1.0' encoding='utf-8'?>\n<graphml "
     "xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n<key id=\"d0\" for=\"edge\" "
     "attr.name=\"weight\" attr.type=\"double\"/>\n<graph edgedefault=\"undirected\">\n<node "
     "id=\"Myriel\"/>\n<node id=\"Napoleon\"/>\n<edge source=\"Napoleon\" target=\"Myriel\">\n"
     "<data key=\"d0\">1.0</data>\n</edge>\n</graph>\n</graphml>\n",
     false, "1-2", "Myriel Napoleon"},
    {"GraphML, yEd's drawing data, an edge before its nodes, a repeated edge", Format::kGraphml,
     "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\" xmlns:y=\"http://www.yworks.com/"
     "xml/graphml\"><graph id=\"G\" edgedefault=\"undirected\"><edge source=\"n1\" "
     "target=\"n0\"/><node id=\"n0\"><data key=\"d6\"><y:ShapeNode><y:NodeLabel>A</y:NodeLabel>"
     "<node id=\"inside\"/></y:ShapeNode></data></node><node id=\"n1\"/><node id=\"n2\"/>"
     "<edge source=\"n0\" target=\"n1\"/></graph></graphml>",
     false, "1-2", "n0 n1 n2"},
    {"GraphML, a directed graph on request", Format::kGraphml,
     "<graphml><graph edgedefault=\"directed\"><node id=\"a\"/><node id=\"b\"/><edge "
     "source=\"a\" target=\"b\"/><edge source=\"b\" target=\"a\"/></graph></graphml>",
     true, "1-2", "a b"},
    // Node-link JSON: ids strings or whole numbers, "links" or "edges".
    {"JSON, as NetworkX writes it", Format::kJson,
     "{\"directed\": false, \"multigraph\": false, \"graph\": {\"name\": \"x\"},\n \"nodes\": "
     "[{\"id\": \"Myriel\", \"group\": 1}, {\"id\": \"Napoleon\"}],\n \"links\": [{\"value\": 1, "
     "\"source\": \"Napoleon\", \"target\": \"Myriel\", \"data\": {\"source\": 5}}]}",
     false, "1-2", "Myriel Napoleon"},
    {"JSON, numbers from 0 and \"edges\"", Format::kJson,
     "{\"nodes\": [{\"id\": 2}, {\"id\": 0}, {\"id\": 1}], \"edges\": [{\"source\": 0, "
     "\"target\": 2}, {\"source\": 2, \"target\": 0}, {\"source\": 1, \"target\": 2}]}",
     false, "1-3 2-3", "0 1 2"},
    {"JSON, the links before the nodes", Format::kJson,
     "{\"links\": [{\"source\": \"b\", \"target\": \"a\"}], \"nodes\": [{\"id\": \"a\"}, "
     "{\"id\": \"b\"}, {\"id\": \"c\"}]}",
     false, "1-2", "a b c"},
    {"JSON, a directed graph on request", Format::kJson,
     "{\"directed\": true, \"multigraph\": true, \"nodes\": [{\"id\": \"a\"}, {\"id\": \"b\"}], "
     "\"links\": [{\"source\": \"a\", \"target\": \"b\"}, {\"source\": \"b\", \"target\": "
     "\"a\"}]}",
     true, "1-2", "a b"},
};

TEST(NamedNodeFormats, NodesAreNamedAndJoinedAsTheirWritersMeant) {
  for (const ReadCase& c : kReads) {
    SCOPED_TRACE(c.what);
    GraphFile file;
    std::string message;
    ASSERT_TRUE(Read(c.format, c.text, c.undirected, file, message)) << message;
    EXPECT_EQ(EdgeList(file.graph), c.edges);
    EXPECT_EQ(NamesOf(file), c.names);
    // The typing stands for the same graph, as the dialogue takes it.
    EXPECT_EQ(TypingEdgesOf(file), c.edges);
  }
}

struct RefusalCase {
  Format format;
  const char* text;
  const char* message;
};

const RefusalCase kRefusals[] = {
    // Directed graphs, unless asked for.
    {Format::kGml, "graph [\n directed 1\n node [ id 0 ]\n]",
     "g:2: a directed graph ('directed 1'): graphroute's graphs are undirected; --undirected "
     "reads every arc as an edge"},
    {Format::kGraphml,
     "<graphml>\n<graph edgedefault=\"directed\">\n<node id=\"a\"/></graph></graphml>",
     "g:2: a directed graph (edgedefault=\"directed\"): graphroute's graphs are undirected; "
     "--undirected reads every arc as an edge"},
    {Format::kGraphml,
     "<graphml><graph edgedefault=\"undirected\"><node id=\"a\"/><node id=\"b\"/>\n<edge "
     "source=\"a\" target=\"b\" directed=\"true\"/></graph></graphml>",
     "g:2: a directed graph (an edge directed=\"true\"): graphroute's graphs are undirected; "
     "--undirected reads every arc as an edge"},
    {Format::kJson, "{\"directed\": true,\n\"nodes\": [], \"links\": []}",
     "g:1: a directed graph (\"directed\": true): graphroute's graphs are undirected; "
     "--undirected reads every arc as an edge"},
    // Two nodes of one name would be one vertex, so another graph: refused.
    {Format::kGml, "graph [\n node [ id 0 label \"a\" ]\n node [ id 1 label \"a\" ]\n]",
     "g:3: a second node called 'a'"},
    {Format::kGml, "graph [\n node [ id 0 ]\n node [ id 00 ]\n]", "g:3: a second node 0"},
    {Format::kGraphml, "<graphml><graph>\n<node id=\"a\"/>\n<node id=\"a\"/></graph></graphml>",
     "g:3: a second node 'a'"},
    {Format::kJson, "{\"nodes\": [{\"id\": 1},\n {\"id\": 1}], \"links\": []}",
     "g:2: a second node 1"},
    // An edge names declared nodes only; 7 and "7" are two.
    {Format::kGml, "graph [ node [ id \"7\" ]\n edge [ source \"7\" target 7 ] ]",
     "g:2: an edge to 7, which no node declares"},
    {Format::kGraphml,
     "<graphml><graph><node id=\"a\"/>\n<edge source=\"a\" target=\"b\"/></graph></graphml>",
     "g:2: an edge to 'b', which no node declares"},
    {Format::kJson,
     "{\"nodes\": [{\"id\": \"7\"}],\n\"links\": [{\"source\": \"7\",\n \"target\": 7}]}",
     "g:3: an edge to 7, which no node declares"},
    // Self-loops, as in every format.
    {Format::kGml, "graph [ node [ id 1 label \"x\" ]\n edge [ source 1 target 1 ] ]",
     "g:2: a self-loop at node 'x'"},
    {Format::kGraphml,
     "<graphml><graph><node id=\"a\"/>\n<edge source=\"a\" target=\"a\"/></graph></graphml>",
     "g:2: a self-loop at node 'a'"},
    {Format::kJson, "{\"nodes\": [{\"id\": 0}], \"links\": [\n{\"source\": 0, \"target\": 0}]}",
     "g:2: a self-loop at node 0"},
    // Each format's own faults.
    {Format::kGml, "graph [\n node [ id 0 label \"open ]\n]", "g:2: string '\"' not closed"},
    {Format::kGml, "graph [ node [ id 0 ] ]\ngraph [ node [ id 1 ] ]",
     "g:2: a second graph in one file"},
    {Format::kGml, "graph [ node [ id 0 label \"&eacute;\" ] ]",
     "g:1: a reference in '\"&eacute;\"' that is no character"},
    {Format::kGml, "graph [ node [ id 0 ]\n node [ label \"x\" ] ]", "g:2: a node without an 'id'"},
    {Format::kGml, "graph [\n node [ id 0 id 1 ] ]", "g:2: 'id' twice in one node"},
    {Format::kGml, "graph [ node [ id 0 ]\n", "g:1: ']' missing at the end of the file"},
    {Format::kGml, "1 2\n2 3\n", "g:1: expected a key, not '1'"},
    {Format::kGml, "Creator \"x\"\n", "g:1: no 'graph [' in the file"},
    {Format::kGraphml, "<graphml><graph><node id=\"a\">\n</graph></graphml>",
     "g:2: not XML: mismatched tag"},
    // Lines are counted in '\n's, as in every format: expat takes a lone '\r' for one too.
    {Format::kGraphml, "<graphml>\r\r\r<graph>\n<node id=\"a\"/>\n</graph>\r<oops</graphml>",
     "g:3: not XML: not well-formed (invalid token)"},
    {Format::kGraphml, "<svg><graph/></svg>",
     "g:1: not GraphML: the file's element is '<svg>', not <graphml>"},
    {Format::kGraphml,
     "<graphml><graph><node id=\"a\"/><node id=\"b\"/>\n<hyperedge><endpoint node=\"a\"/>"
     "</hyperedge></graph></graphml>",
     "g:2: a hyperedge, which joins more than two nodes"},
    {Format::kGraphml, "<graphml><graph><node id=\"a\">\n<graph/></node></graph></graphml>",
     "g:2: a graph inside a node: nested graphs are not read"},
    // A DTD's entities could make a small file expand without bound.
    {Format::kGraphml,
     "<?xml version=\"1.0\"?>\n<!DOCTYPE graphml [\n<!ENTITY a \"aaaaaaaaaa\">\n<!ENTITY b "
     "\"&a;&a;&a;&a;&a;&a;&a;&a;\">\n]>\n<graphml><graph><node id=\"&b;\"/></graph></graphml>",
     "g:3: an entity declaration, which graphroute does not read"},
    // NetworkX's node-link data read as an edge list gave the edge
    // '{"directed":' -- 'false,'; read as JSON it is refused for what it lacks.
    {Format::kJson,
     "{\"directed\": false, \"multigraph\": false, \"graph\": {},\n\"nodes\": [{\"id\": 0}]}",
     "g:2: not node-link JSON: no \"links\" in the object"},
    {Format::kJson, "[1, 2]",
     "g:1: not node-link JSON: the file is not one object with \"nodes\" and \"links\""},
    {Format::kJson, "{\"nodes\": [{\"id\": 1.5}], \"links\": []}",
     "g:1: '1.5' is no id: an id is a string or a whole number"},
    {Format::kJson, "{\"nodes\": [{\"id\": 1, \"id\": 2}], \"links\": []}",
     "g:1: 'id' twice in one node"},
    {Format::kJson, "{\"nodes\": [\n{\"name\": 1}], \"links\": []}",
     "g:2: a node without an \"id\""},
    {Format::kJson, "{\"nodes\": [1], \"links\": []}", "g:1: a node that is not an object"},
    {Format::kJson, "{\"nodes\": [{\"id\": 1}],\n \"links\": [{\"source\": 1}]}",
     "g:2: a link without a \"target\""},
    {Format::kJson, "{\"nodes\": [], \"links\": []}", "g:1: the graph has no nodes"},
    {Format::kJson, "{\"links\": [{\"source\": 1,\n \"target\": 2}], \"nodes\": [{\"id\": 1}]}",
     "g:2: an edge to 2, which no node declares"},
    {Format::kJson, "{\"nodes\": [{\"id\": 1}],\n \"links\": [}",
     "g:2: not JSON: syntax error while parsing value - unexpected '}'; expected '[', '{', or a "
     "literal"},
};

TEST(NamedNodeFormats, EachFaultIsNamedWithItsLine) {
  for (const RefusalCase& c : kRefusals) {
    SCOPED_TRACE(c.text);
    GraphFile file;
    std::string message;
    EXPECT_FALSE(Read(c.format, c.text, false, file, message));
    EXPECT_EQ(message, c.message);
  }
}

// n nodes joined to the first, in each format.
std::string Star(Format format, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    const std::string id = std::to_string(i);
    if (format == Format::kGml) text += "node [ id " + id + " label \"v" + id + "\" ]\n";
    if (format == Format::kGraphml) text += "<node id=\"v" + id + "\"/>\n";
    if (format == Format::kJson)
      text += std::string(i > 0 ? "," : "") + "{\"id\": \"v" + id + "\"}\n";
  }
  if (format == Format::kGml) return "graph [\n" + text + "]\n";
  if (format == Format::kGraphml) return "<graphml><graph>\n" + text + "</graph></graphml>\n";
  return "{\"nodes\": [\n" + text + "], \"links\": []}\n";
}

TEST(NamedNodeFormats, A256thNodeIsRefusedWithItsLine) {
  for (const Format format : {Format::kGml, Format::kGraphml, Format::kJson}) {
    SCOPED_TRACE(static_cast<int>(format));
    GraphFile file;
    std::string message;
    ASSERT_TRUE(Read(format, Star(format, 255), false, file, message)) << message;
    EXPECT_EQ(file.vertexCount, 255);
    EXPECT_EQ(VertexLabel(file.names, 255), "v254");
    EXPECT_FALSE(Read(format, Star(format, 256), false, file, message));
    EXPECT_EQ(message, "g:257: node 'v255' would be a 256th vertex (at most 255)");
  }
}

}  // namespace

namespace {

// Told apart by the file's ending or, without one, by its first meaningful
// line. NetworkX's node-link data, which the edge list reader once took for an
// edge between '{"directed":' and 'false,', is read as what it is.
TEST(NamedNodeFormats, ToldByEndingOrFirstLine) {
  const struct {
    const char* name;
    const char* text;
    GraphFileFormat format;
    const char* edges;
  } kCases[] = {
      {"karate",
       "{\"directed\": false, \"multigraph\": false, \"graph\": {}, \"nodes\": [{\"id\": 0}, "
       "{\"id\": 1}], \"links\": [{\"source\": 0, \"target\": 1}]}\n",
       GraphFileFormat::kJson, "1-2"},
      {"g.json",
       "  {\"nodes\": [{\"id\": \"a\"}, {\"id\": \"b\"}], \"edges\": [{\"source\": \"a\", "
       "\"target\": \"b\"}]}",
       GraphFileFormat::kJson, "1-2"},
      {"karate", "graph [\n  node [ id 0 ]\n  node [ id 1 ]\n  edge [ source 0 target 1 ]\n]\n",
       GraphFileFormat::kGml, "1-2"},
      {"g",
       "# made by hand\nCreator \"igraph\"\ngraph [ node [ id 1 ] node [ id 2 ] edge [ source 1 "
       "target 2 ] ]",
       GraphFileFormat::kGml, "1-2"},
      {"g.GML", "graph\n[\n node [ id 1 ] node [ id 2 ] edge [ source 2 target 1 ] ]",
       GraphFileFormat::kGml, "1-2"},
      {"g",
       "<?xml version=\"1.0\"?>\n<graphml><graph><node id=\"a\"/><node id=\"b\"/><edge "
       "source=\"a\" target=\"b\"/></graph></graphml>",
       GraphFileFormat::kGraphml, "1-2"},
      {"g.graphml", "<graphml><graph><node id=\"a\"/><node id=\"b\"/></graph></graphml>",
       GraphFileFormat::kGraphml, ""},
      // DOT keeps its own first word: "graph {" is DOT, "graph [" GML.
      {"g", "graph { a -- b }", GraphFileFormat::kDot, "1-2"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    GraphFile file;
    std::string message;
    ASSERT_TRUE(ReadGraphFile(c.name, c.text, file, message)) << message;
    EXPECT_EQ(file.format, c.format);
    EXPECT_EQ(EdgeList(file.graph), c.edges);
  }
}

}  // namespace
