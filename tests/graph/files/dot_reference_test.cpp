// The DOT reader beside Graphviz's own parser (libcgraph): on the examples and
// on random graphs written the ways Graphviz users write them, both find the
// same nodes and the same edges.
#include <graphviz/cgraph.h>
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "dialogue/dialogue_scripts.h"
#include "graph/files/graph_file.h"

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
  std::ifstream in(std::string(EXAMPLES_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(DotBesideGraphviz, Examples) {
  for (const char* name : {"example-pass.dot", "towns.dot"}) {
    SCOPED_TRACE(name);
    ExpectSameAsGraphviz(ReadExample(name));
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

}  // namespace
