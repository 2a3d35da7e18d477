// The DOT reader beside Graphviz's own parser (libcgraph): on the examples and
// on random graphs written the ways Graphviz users write them, both find the
// same nodes and the same edges; on texts at the grammar's edges, both give
// the same verdict.
#include <graphviz/cgraph.h>
#include <gtest/gtest.h>
#include <sys/time.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "dialogue/dialogue_scripts.h"
#include "graph/files/format_readers.h"
#include "graph/files/graph_file.h"
#include "graph/vertex_names.h"
#include "harness/graphviz_judge.h"
#include "picture/vertex_label.h"
#include "support/command_output.h"
#include "support/scratch_files.h"

namespace {

struct GraphvizGraph {
  bool read = false;
  int vertexCount = 0;
  Graph graph{};
};

// Graphviz's reading: node names are taken as numbers, edges both ways.
GraphvizGraph ReadWithGraphviz(const std::string& text) {
  GraphvizGraph result;
  Agraph_t* g = agmemread(text.c_str());
  if (g == nullptr) return result;
  result.read = !agisdirected(g);
  for (Agnode_t* n = agfstnode(g); n != nullptr; n = agnxtnode(g, n)) {
    const int v = std::stoi(agnameof(n));
    if (v > result.vertexCount) result.vertexCount = v;
    for (Agedge_t* e = agfstout(g, n); e != nullptr; e = agnxtout(g, e))
      AddEdge(result.graph, static_cast<uint8_t>(std::stoi(agnameof(agtail(e)))),
              static_cast<uint8_t>(std::stoi(agnameof(aghead(e)))));
  }
  agclose(g);
  return result;
}

void ExpectSameAsGraphviz(const std::string& text) {
  const GraphvizGraph graphviz = ReadWithGraphviz(text);
  ASSERT_TRUE(graphviz.read) << "Graphviz refused it";
  GraphFile file;
  std::string message;
  ASSERT_TRUE(ReadGraphFile("g.dot", text, file, message)) << message;
  EXPECT_EQ(file.vertexCount, graphviz.vertexCount);
  EXPECT_EQ(EdgeList(file.graph), EdgeList(graphviz.graph));
}

std::string ReadExample(const std::string& name) {
  return ReadWholeFile(std::string(EXAMPLES_DIR) + "/" + name);
}

bool IsWholeNumberName(std::string_view name) {
  return !name.empty() && (name[0] != '0' || name.size() == 1) &&
         name.find_first_not_of("0123456789") == std::string_view::npos;
}

TEST(DotBesideGraphviz, Examples) {
  for (const char* name : {"example-pass.dot", "towns.dot"}) {
    SCOPED_TRACE(name);
    ExpectSameAsGraphviz(ReadExample(name));
  }
}

// The forms Graphviz reads that are easy to get wrong: node lists at both ends
// of an edge, '#' comments anywhere, attribute macros and separators, ids
// joined across quoted and HTML forms, a backslash-newline inside a string.
TEST(DotBesideGraphviz, LessCommonForms) {
  for (const char* text : {
           "graph { 1, 2 -- 3, 4:n:sw -- subgraph { 5 6 }; 7, 8 }",
           "  # indented\ngraph { # after a brace\n 1 -- 2 # -- 3\n\t#tab\n}",
           "graph { node m = [shape=box; color=red,] edge [] [style=bold] 1 -- 2 [a=b c=d] }",
           "graph { \"1\" + <0> -- <1> + \"1\" -- \"1\\\n2\" }",
           "graph { 1 -- 2 [label=<<b>x<i>y</i></b>>]; a = b; 3 }",
       }) {
    SCOPED_TRACE(text);
    ExpectSameAsGraphviz(text);
  }
}

// Quoted strings with escaped quotes and backslashes, as Graphviz ends them.
TEST(DotBesideGraphviz, EscapesInQuotedStrings) {
  for (const char* text : {
           "graph { 1 -- 2 [label=\"C:\\\\\"]; }",
           "graph { 1 -- 2 [label=\"a\\\"b\\\\\"]; \"3\" }",
           "graph { \"1\" -- 2 [label=\"\\\\\\\\\\\"\\\\\" + \"\\\\\"] }",
       }) {
    SCOPED_TRACE(text);
    ExpectSameAsGraphviz(text);
  }
}

// Texts on the edges of DOT's grammar, with Graphviz's verdict (checked here
// against libcgraph itself) and the reader's: whatever Graphviz refuses is
// refused, and a refusal as no DOT is one Graphviz makes too. kGraph marks DOT
// that Graphviz reads but that is no graph of ours.
struct VerdictCase {
  std::string text;
  bool graphvizReads;
  DotRefusal ours;
};

const VerdictCase kVerdicts[] = {
    // '#' starts a comment anywhere outside a string
    {"  # indented\ngraph { 1 }", true, DotRefusal::kNone},
    {"graph {\n\t# indented\n 1 }", true, DotRefusal::kNone},
    {"graph { 1 -- 2 # -- 3\n }", true, DotRefusal::kNone},
    {"graph { \"1#\" }", true, DotRefusal::kNone},
    // attribute lists: NAME = VALUE, each with one ';' or ',' after it
    {"graph { 1 [a] }", false, DotRefusal::kSyntax},
    {"graph { 1 [,x=y] }", false, DotRefusal::kSyntax},
    {"graph { 1 [x=y,,] }", false, DotRefusal::kSyntax},
    {"graph { 1 [x=y,] [] [a=b;c=d e=f] }", true, DotRefusal::kNone},
    {"graph { 1 [@x] }", false, DotRefusal::kSyntax},
    {"graph { x = y [a=b] 1 }", false, DotRefusal::kSyntax},
    {"graph { x = y; 1 }", true, DotRefusal::kNone},
    {"graph { node [a=b] [c=d] 1 }", true, DotRefusal::kNone},
    {"graph { node x = [a=b] 1 }", true, DotRefusal::kNone},
    {"graph { node 1 }", false, DotRefusal::kSyntax},
    {"graph { node }", false, DotRefusal::kSyntax},
    {"graph { 1 -- 2 [a=b], 3 }", false, DotRefusal::kSyntax},
    // one ';' may end a statement
    {"graph { { ; 1 ;; } }", false, DotRefusal::kSyntax},
    {"graph { ; 1 }", false, DotRefusal::kSyntax},
    {"graph { 1 ;; }", false, DotRefusal::kSyntax},
    {"graph { 1; {2;}; }", true, DotRefusal::kNone},
    {"graph { edge [a=b], 1 }", false, DotRefusal::kSyntax},
    // keywords are never ids
    {"graph { 1:graph }", false, DotRefusal::kSyntax},
    {"graph { 1:n:NODE }", false, DotRefusal::kSyntax},
    {"graph { 1:a:b:c }", false, DotRefusal::kSyntax},
    {"graph { 1:\"a\":<b> }", true, DotRefusal::kNone},
    {"graph graph { 1 }", false, DotRefusal::kSyntax},
    {"graph { subgraph graph { 1 } }", false, DotRefusal::kSyntax},
    {"graph { 1 [label=edge] }", false, DotRefusal::kSyntax},
    {"graph { Subgraph S { 1 } }", true, DotRefusal::kNone},
    {"strict strict graph { 1 }", false, DotRefusal::kSyntax},
    {"GRAPH { Node [a=b]; 1 }", true, DotRefusal::kNone},
    {"graph { graphs }", true, DotRefusal::kNone},
    // node lists
    {"graph { 1, 2 -- 3 }", true, DotRefusal::kNone},
    {"graph { 1 -- 2, 3:n }", true, DotRefusal::kNone},
    {"graph { 1, {2} }", false, DotRefusal::kSyntax},
    {"graph { {1}, 2 }", false, DotRefusal::kSyntax},
    {"graph { 1, }", false, DotRefusal::kSyntax},
    // ids: numerals, strings and their joins, HTML
    {"graph { \"1\\\n2\" }", true, DotRefusal::kNone},
    {"graph { \"1\" + 2 }", false, DotRefusal::kSyntax},
    {"graph { <1> + \"2\" -- \"3\" + <4> }", true, DotRefusal::kNone},
    {"graph { 1 -- 2 [a=<x<y>z>] }", true, DotRefusal::kNone},
    {"graph { 1 -- 2 [a=<x<y>z>>] }", false, DotRefusal::kSyntax},
    {"graph { 1 -- 2 [a=<x<y>] }", false, DotRefusal::kSyntax},
    {"graph { 1a }", true, DotRefusal::kGraph},  // Graphviz warns and splits it
    {"graph { 1.5.3 }", true, DotRefusal::kGraph},
    {"graph { 1.. }", false, DotRefusal::kGraph},
    {"graph { - }", false, DotRefusal::kSyntax},
    {"graph { . }", false, DotRefusal::kSyntax},
    {"graph { -.5 }", true, DotRefusal::kNone},
    {"graph { 1 -2 }", true, DotRefusal::kNone},
    {"graph { 1---2 }", true, DotRefusal::kNone},
    // blanks and control bytes
    {"graph {\r\n1\r\n}", true, DotRefusal::kNone},
    {"graph {\f1 }", false, DotRefusal::kSyntax},
    {"graph {\v1 }", false, DotRefusal::kSyntax},
    {"graph { 1 \x7f }", false, DotRefusal::kSyntax},
    {std::string("graph { 1 \0 }", 14), false, DotRefusal::kSyntax},
    {std::string("graph { 1 [a=\"\0\"] }", 19), true, DotRefusal::kNone},
    {"graph { 1 [a=\"\x01\"] }", true, DotRefusal::kNone},
    {"graph {\xEF\xBB\xBF 1 }", true, DotRefusal::kNone},
    {"graph { \xEF\xBB\xBF"
     "1 }",
     true, DotRefusal::kNone},
    {"graph { 1 @ }", false, DotRefusal::kSyntax},
    {"graph { 1 ! }", false, DotRefusal::kSyntax},
    // comments and strings left open
    {"graph { 1 /* x", false, DotRefusal::kSyntax},
    {"graph { 1 \"x", false, DotRefusal::kSyntax},
    {"graph { 1 <x", false, DotRefusal::kSyntax},
    {"graph { 1 // }", false, DotRefusal::kSyntax},
    // Graphviz reads one graph and stops at its brace; more is refused here
    {"graph { 1 } junk", true, DotRefusal::kGraph},
    {"graph { 1 } \x01 /* open", true, DotRefusal::kGraph},
    {"graph { 1 } }", true, DotRefusal::kGraph},
    // DOT that is no graph of ours
    {"digraph { 1 -> 2 }", true, DotRefusal::kGraph},
    {"graph { 1 -> 2 }", false, DotRefusal::kSyntax},
    {"graph { 0 }", true, DotRefusal::kNone},
    {"graph { 1 -- 1 }", true, DotRefusal::kGraph},
    {"graph { }", true, DotRefusal::kGraph},
    {"", false, DotRefusal::kSyntax},
    {"/* only */ # a comment", false, DotRefusal::kSyntax},
};

TEST(DotBesideGraphviz, VerdictsOnTheEdgesOfTheGrammar) {
  for (const VerdictCase& c : kVerdicts) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(GraphvizReads(c.text),
              c.graphvizReads ? GraphvizVerdict::kReads : GraphvizVerdict::kRefuses);
    GraphFile file{};
    std::string message;
    DotRefusal refusal = DotRefusal::kNone;
    EXPECT_EQ(ReadDotGraph("g.dot", c.text, file, message, &refusal), c.ours == DotRefusal::kNone);
    EXPECT_EQ(refusal, c.ours) << message;
    EXPECT_EQ(DotVerdictFault(reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size()), "");
  }
}

// The judge sees the whole text, a NUL byte no end of it, and a read leaves
// nothing behind for the next: a comment left open, then a good graph.
TEST(DotBesideGraphviz, JudgeReadsEachTextAfresh) {
  EXPECT_EQ(GraphvizReads(std::string("graph { 1 }\0", 12)), GraphvizVerdict::kReads);
  EXPECT_EQ(GraphvizReads(std::string("graph { 1 \0 }", 14)), GraphvizVerdict::kRefuses);
  EXPECT_EQ(GraphvizReads("graph { 1 /* open"), GraphvizVerdict::kRefuses);
  EXPECT_EQ(GraphvizReads("graph { 1 }"), GraphvizVerdict::kReads);
  EXPECT_EQ(GraphvizReads("graph { 1 \"open"), GraphvizVerdict::kRefuses);
  EXPECT_EQ(GraphvizReads("graph { 1 }"), GraphvizVerdict::kReads);
}

// A signal that cuts the judge's wait short (libFuzzer's timer rings every
// few minutes, without SA_RESTART) is waited out, not taken for no verdict.
void Ring(int) {}

TEST(DotBesideGraphviz, JudgeWaitsOutSignals) {
  struct sigaction ring{};
  ring.sa_handler = Ring;  // no SA_RESTART: a blocked read returns EINTR
  struct sigaction before{};
  ASSERT_EQ(sigaction(SIGALRM, &ring, &before), 0);
  const itimerval often{{0, 200}, {0, 200}};
  const itimerval off{};
  ASSERT_EQ(setitimer(ITIMER_REAL, &often, nullptr), 0);
  int verdicts = 0;
  for (int i = 0; i < 300; ++i)
    verdicts += GraphvizReads("graph { 1 -- 2 }") == GraphvizVerdict::kReads;
  setitimer(ITIMER_REAL, &off, nullptr);
  sigaction(SIGALRM, &before, nullptr);
  EXPECT_EQ(verdicts, 300);
}

// A random loop-free graph, each vertex's edges written in one of the forms
// DOT allows: single edges, a subgraph of ends, a chain, a named subgraph,
// quoted ids, ports and attributes; lone vertices as node statements.
std::string RandomDot(std::mt19937& rng, int vertexCount) {
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const auto id = [&](int v) {
    switch (pick(3)) {
      case 0:
        return "\"" + std::to_string(v) + "\"";
      case 1:
        return std::to_string(v) + (pick(2) ? ":n" : ":p:sw");
      default:
        return std::to_string(v);
    }
  };
  std::string text = pick(2) ? "strict graph g {\n" : "graph {\n";
  text += "  node [shape=circle]; edge [color=\"red\"]\n";
  for (int u = 1; u <= vertexCount; ++u) {
    std::vector<int> ends;
    for (int v = 1; v <= vertexCount; ++v)
      if (v != u && pick(5) == 0) ends.push_back(v);
    if (ends.empty()) {
      if (pick(2)) text += "  " + id(u) + " [label=\"lone\"];\n";
      continue;
    }
    switch (pick(4)) {
      case 0:
        for (const int v : ends)
          text += "  " + id(u) + " -- " + id(v) + " [weight=" + std::to_string(v) + "]\n";
        break;
      case 1: {
        text += "  " + id(u) + " -- {";
        for (const int v : ends) text += " " + id(v);
        text += " }\n";
        break;
      }
      case 2: {  // a chain through u and back: u -- a -- u -- b ...
        text += "  " + id(u);
        for (const int v : ends) text += " -- " + id(v) + " -- " + id(u);
        text += ";\n";
        break;
      }
      default: {
        text += "  subgraph cluster_" + std::to_string(u) + " { label=x; " + id(u) + " }\n";
        text += "  subgraph cluster_" + std::to_string(u) + " {} -- subgraph { ";
        for (const int v : ends) text += id(v) + "; ";
        text += "}\n";
        break;
      }
    }
    if (pick(4) == 0) text += "  // a comment\n  /* and another */\n";
  }
  return text + "  " + std::to_string(vertexCount) + "\n}\n";  // the count, with or without edges
}

TEST(DotBesideGraphviz, RandomGraphsInEveryForm) {
  std::mt19937 rng(16);
  for (int round = 0; round < 200; ++round) {
    const int vertexCount = 1 + static_cast<int>(rng() % 40);
    const std::string text = RandomDot(rng, vertexCount);
    SCOPED_TRACE(text);
    ExpectSameAsGraphviz(text);
    if (HasFatalFailure()) return;
  }
}

// Graphs whose nodes have any names, beside Graphviz: each Graphviz node is
// one vertex, found by its name (or its number, when the file numbers its
// vertices 1..255), and the edges are the same. Graphviz's own node order is
// the order of first appearance, which is ours when the names are not numbers.
void ExpectSameNodesAndEdges(const std::string& text, const char* fileName,
                             const GraphReadOptions& options = {}) {
  GraphFile file;
  std::string message;
  ASSERT_TRUE(ReadGraphFile(fileName, text, options, file, message)) << message;
  Agraph_t* g = agmemread(text.c_str());
  ASSERT_NE(g, nullptr);
  Graph graphviz{};
  std::vector<int> vertexOf;  // Graphviz's node sequence, as our vertices
  bool numbersFirstSeen = true;
  for (Agnode_t* n = agfstnode(g); n != nullptr; n = agnxtnode(g, n)) {
    const std::string name = agnameof(n);
    const int v = file.names.named ? FindVertexByName(file.names, file.vertexCount, name)
                                   : std::atoi(name.c_str());
    EXPECT_GE(v, 1) << name;
    EXPECT_LE(v, file.vertexCount) << name;
    vertexOf.push_back(v);
    if (v != static_cast<int>(vertexOf.size())) numbersFirstSeen = false;
    AGSEQ(n) = static_cast<uint64_t>(vertexOf.size() - 1);
  }
  for (Agnode_t* n = agfstnode(g); n != nullptr; n = agnxtnode(g, n))
    for (Agedge_t* e = agfstout(g, n); e != nullptr; e = agnxtout(g, e))
      AddEdge(graphviz, static_cast<uint8_t>(vertexOf[AGSEQ(agtail(e))]),
              static_cast<uint8_t>(vertexOf[AGSEQ(aghead(e))]));
  agclose(g);
  if (file.names.named) {
    EXPECT_EQ(static_cast<int>(vertexOf.size()), file.vertexCount);
  }
  EXPECT_EQ(EdgeList(file.graph), EdgeList(graphviz));
  // Named in order of first appearance: vertex k is Graphviz's k-th node.
  bool byAppearance = false;
  for (int v = 1; v <= file.vertexCount; ++v)
    if (file.names.named && !IsWholeNumberName(NameBytes(file.names, static_cast<uint8_t>(v))))
      byAppearance = true;
  if (byAppearance) {
    EXPECT_TRUE(numbersFirstSeen);
  }
}

// Where Debian's graphviz-doc puts Graphviz's example graphs (a test package).
constexpr char kGraphvizExamples[] = "/usr/share/doc/graphviz/examples/graphs/undirected/";

TEST(DotBesideGraphviz, GraphvizExampleGraphsReadNamesAndAll) {
  struct Example {
    const char* name;
    int vertices;
    int edges;
    const char* firstName;
  };
  for (const Example& example :
       {Example{"ER.gv", 12, 12, "course"}, Example{"Heawood.gv", 14, 21, "0"},
        Example{"Petersen.gv", 10, 15, "0"}, Example{"process.gv", 10, 13, "run"},
        Example{"ngk10_4.gv", 50, 99, ""}}) {  // one edge given twice
    SCOPED_TRACE(example.name);
    const std::string text = ReadWholeFile(std::string(kGraphvizExamples) + example.name);
    ASSERT_FALSE(text.empty()) << "graphviz-doc is not installed";
    ExpectSameNodesAndEdges(text, example.name);
    GraphFile file;
    std::string message;
    ASSERT_TRUE(ReadGraphFile(example.name, text, file, message)) << message;
    EXPECT_EQ(file.vertexCount, example.vertices);
    EXPECT_EQ(EdgeCount(file.vertexCount, file.graph), example.edges);
    EXPECT_EQ(file.names.named, *example.firstName != '\0');
    if (file.names.named) {
      EXPECT_EQ(VertexLabel(file.names, 1), example.firstName);
    }
  }
}

// Graphviz's directed examples (most of its examples are digraphs) read with
// --undirected, every arc an edge and both arcs of a pair one edge, beside
// libcgraph's reading: all those of at most 255 nodes and no self-loop. Without
// the option each is refused, naming it; the others are refused either way.
TEST(DotBesideGraphviz, GraphvizDirectedExamplesReadWithUndirected) {
  const std::string folder = "/usr/share/doc/graphviz/examples/graphs/directed/";
  const std::string listing = RunCaptured({"/bin/ls", folder});
  ASSERT_FALSE(listing.empty()) << "graphviz-doc is not installed";
  GraphReadOptions undirected;
  undirected.undirected = true;
  int read = 0;
  std::istringstream names(listing);
  for (std::string name; names >> name;) {
    SCOPED_TRACE(name);
    const std::string text = name.ends_with(".gz")
                                 ? RunCaptured({"/bin/gzip", "-dc", folder + name})
                                 : ReadWholeFile(folder + name);
    Agraph_t* g = agmemread(text.c_str());
    ASSERT_NE(g, nullptr);
    const bool directed = agisdirected(g);
    const int nodes = agnnodes(g);
    bool loop = false;
    for (Agnode_t* n = agfstnode(g); n != nullptr; n = agnxtnode(g, n))
      for (Agedge_t* e = agfstout(g, n); e != nullptr; e = agnxtout(g, e))
        loop = loop || agtail(e) == aghead(e);
    agclose(g);
    GraphFile file;
    std::string message;
    if (!directed) continue;
    EXPECT_FALSE(ReadGraphFile(name, text, file, message));
    if (nodes > MaxVertices || loop) {
      EXPECT_FALSE(ReadGraphFile(name, text, undirected, file, message));
      continue;
    }
    EXPECT_NE(message.find("--undirected"), std::string::npos) << message;
    ExpectSameNodesAndEdges(text, name.c_str(), undirected);
    ++read;
  }
  // Debian 12's graphviz-doc: 50 of its 55 digraphs have at most 255 nodes
  // and no self-loop.
  EXPECT_GE(read, 50);
}

// NetworkX (Debian's python3-networkx, writing DOT through python3-pydot)
// numbers its generated graphs from 0: its Petersen graph as DOT and as an edge
// list reads as one graph, its node 0 our vertex 1.
TEST(DotBesideGraphviz, NetworkXPetersenGraphAsDotAndAsEdgeList) {
  const ScratchFolder scratch("networkx");
  const std::string& folder = scratch.Path();
  const std::string dot = folder + "/petersen.dot";
  const std::string edges = folder + "/petersen.edgelist";
  const std::string written = RunCaptured({"/usr/bin/python3", "-c",
                                           "import sys, networkx as nx\n"
                                           "g = nx.petersen_graph()\n"
                                           "nx.nx_pydot.write_dot(g, sys.argv[1])\n"
                                           "nx.write_edgelist(g, sys.argv[2])\n"
                                           "print(' '.join(f'{u}-{v}' for u, v in g.edges()))\n",
                                           dot, edges});
  ASSERT_FALSE(written.empty()) << "python3-networkx or python3-pydot is not installed";
  GraphFile fromDot;
  GraphFile fromEdges;
  std::string message;
  const std::string dotText = ReadWholeFile(dot);
  ASSERT_TRUE(ReadGraphFile(dot, dotText, fromDot, message)) << message;
  ASSERT_TRUE(ReadGraphFile(edges, ReadWholeFile(edges), fromEdges, message)) << message;
  EXPECT_EQ(fromDot.format, GraphFileFormat::kDot);
  EXPECT_EQ(fromEdges.format, GraphFileFormat::kEdges);
  for (const GraphFile* file : {&fromDot, &fromEdges}) {
    EXPECT_EQ(file->vertexCount, 10);
    EXPECT_EQ(EdgeCount(file->vertexCount, file->graph), 15);
    // NetworkX's node k is our vertex k + 1, named "k".
    for (int v = 1; v <= 10; ++v)
      EXPECT_EQ(VertexLabel(file->names, static_cast<uint8_t>(v)), std::to_string(v - 1));
  }
  EXPECT_EQ(EdgeList(fromDot.graph), EdgeList(fromEdges.graph));
  // NetworkX's own edges, moved up by one.
  Graph networkx{};
  std::istringstream pairs(written);
  for (std::string pair; pairs >> pair;) {
    const std::size_t dash = pair.find('-');
    AddEdge(networkx, static_cast<uint8_t>(std::stoi(pair.substr(0, dash)) + 1),
            static_cast<uint8_t>(std::stoi(pair.substr(dash + 1)) + 1));
  }
  EXPECT_EQ(EdgeList(fromDot.graph), EdgeList(networkx));
  ExpectSameNodesAndEdges(dotText, "petersen.dot");
}

}  // namespace
