// The graph file formats read as whole processes, beside NetworkX
// reading the same file with its own reader. Prints a Markdown table.
//
//   graphroute_graph_formats GRAPHROUTE NETWORKX_READ PYTHON FOLDER RUNS
//
// In FOLDER the runner writes the largest graph each format is read with,
// the complete graph on 255 vertices (32,385 edges), named v0..v254 where the
// format names its vertices: an edge list with NetworkX's "{}" after each
// edge, a CSV table with a header, both adjacency lists, a Pajek network with
// quoted labels, a DIMACS file, GML, GraphML and node-link JSON as NetworkX
// writes them. Each is then read in turn, RUNS times, by
// `graphroute --vertices FILE` and by `PYTHON NETWORKX_READ FORMAT FILE`
// (bench/tools/networkx_read.py); medians, and their ratio. Goal: at most 0.1.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "process_run.h"

extern char** environ;

namespace {

constexpr int kVertices = 255;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string Name(int v) {
  return std::string("v").append(std::to_string(v));
}

// Each format's file of the complete graph, as its writers give it.
std::string EdgeList() {
  std::string text;
  for (int u = 0; u < kVertices; ++u)
    for (int v = u + 1; v < kVertices; ++v) text += Name(u) + " " + Name(v) + " {}\n";
  return text;
}
std::string CsvTable() {
  std::string text = "source,target\n";
  for (int u = 0; u < kVertices; ++u)
    for (int v = u + 1; v < kVertices; ++v) text += Name(u) + "," + Name(v) + "\n";
  return text;
}
std::string Adjlist() {
  std::string text = "# the complete graph on 255 vertices\n";
  for (int u = 0; u < kVertices; ++u) {
    text += Name(u);
    for (int v = u + 1; v < kVertices; ++v) text.append(" ").append(Name(v));
    text += "\n";
  }
  return text;
}
std::string MultilineAdjlist() {
  std::string text = "# the complete graph on 255 vertices\n";
  for (int u = 0; u < kVertices; ++u) {
    text += Name(u) + " " + std::to_string(kVertices - 1 - u) + "\n";
    for (int v = u + 1; v < kVertices; ++v) text += Name(v) + " {}\n";
  }
  return text;
}
std::string Pajek() {
  std::string text = "*Vertices 255\n";
  for (int v = 1; v <= kVertices; ++v) text += std::to_string(v) + " \"" + Name(v - 1) + "\"\n";
  text += "*Edges\n";
  for (int u = 1; u <= kVertices; ++u)
    for (int v = u + 1; v <= kVertices; ++v)
      text += std::to_string(u) + " " + std::to_string(v) + " 1.0\n";
  return text;
}
std::string Dimacs() {
  std::string text = "c the complete graph on 255 vertices\np edge 255 32385\n";
  for (int u = 1; u <= kVertices; ++u)
    for (int v = u + 1; v <= kVertices; ++v)
      text += "e " + std::to_string(u) + " " + std::to_string(v) + "\n";
  return text;
}

// The formats that declare their nodes, as NetworkX's writers give them.
std::string Gml() {
  std::string text = "graph [\n";
  for (int v = 0; v < kVertices; ++v)
    text += "  node [\n    id " + std::to_string(v) + "\n    label \"" + Name(v) + "\"\n  ]\n";
  for (int u = 0; u < kVertices; ++u)
    for (int v = u + 1; v < kVertices; ++v)
      text += "  edge [\n    source " + std::to_string(u) + "\n    target " + std::to_string(v) +
              "\n  ]\n";
  return text + "]\n";
}
std::string GraphMl() {
  std::string text =
      "<?xml version='1.0' encoding='utf-8'?>\n<graphml "
      "xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n  <graph edgedefault=\"undirected\">\n";
  for (int v = 0; v < kVertices; ++v) text += "    <node id=\"" + Name(v) + "\" />\n";
  for (int u = 0; u < kVertices; ++u)
    for (int v = u + 1; v < kVertices; ++v)
      text += "    <edge source=\"" + Name(u) + "\" target=\"" + Name(v) + "\" />\n";
  return text + "  </graph>\n</graphml>\n";
}
std::string NodeLinkJson() {
  std::string text = "{\"directed\": false, \"multigraph\": false, \"graph\": {}, \"nodes\": [";
  for (int v = 0; v < kVertices; ++v)
    text += (v ? ", {\"id\": \"" : "{\"id\": \"") + Name(v) + "\"}";
  text += "], \"links\": [";
  for (int u = 0; u < kVertices; ++u)
    for (int v = u + 1; v < kVertices; ++v)
      text += std::string(u + v > 1 ? ", " : "") + "{\"source\": \"" + Name(u) +
              "\", \"target\": \"" + Name(v) + "\"}";
  return text + "]}\n";
}

struct Format {
  const char* title;
  const char* file;
  const char* networkx;  // networkx_read.py's name for it
  std::string (*write)();
};

const Format kFormats[] = {
    {"edge list (`read_edgelist`)", "complete-255.edgelist", "edgelist", EdgeList},
    {"CSV with a header (`parse_edgelist`, `delimiter=\",\"`)", "complete-255.csv", "csv",
     CsvTable},
    {"adjacency list (`read_adjlist`)", "complete-255.adjlist", "adjlist", Adjlist},
    {"multi-line adjacency list (`read_multiline_adjlist`)", "complete-255-multiline.adjlist",
     "multiline-adjlist", MultilineAdjlist},
    {"Pajek (`read_pajek`)", "complete-255.net", "pajek", Pajek},
    {"DIMACS (a loop over the `e` lines)", "complete-255.col", "dimacs", Dimacs},
    {"GML (`read_gml`)", "complete-255.gml", "gml", Gml},
    {"GraphML (`read_graphml`)", "complete-255.graphml", "graphml", GraphMl},
    {"node-link JSON (`json.load`, `node_link_graph`)", "complete-255.json", "json", NodeLinkJson},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s GRAPHROUTE NETWORKX_READ PYTHON FOLDER RUNS\n", argv[0]);
    return 2;
  }
  const std::string graphroute = argv[1];
  const std::string script = argv[2];
  const std::string python = argv[3];
  const std::string folder = argv[4];
  const int runs = std::max(1, std::atoi(argv[5]));
  int failures = 0;
  std::printf(
      "| complete graph on 255 vertices, read as a whole process | bytes | graphroute "
      "`--vertices`, median | NetworkX, median | graphroute / NetworkX (goal: at most 0.1) |\n"
      "|---|---|---|---|---|\n");
  for (const Format& format : kFormats) {
    const std::string path = folder + "/" + format.file;
    const std::string text = format.write();
    std::ofstream(path, std::ios::binary) << text;
    std::vector<double> ours, theirs;
    for (int run = 0; run < runs; ++run) {
      const ProcessRun a = RunProcess({graphroute, "--vertices", path});
      const ProcessRun b = RunProcess({python, script, format.networkx, path});
      if (!a.ran || !b.ran) {
        ++failures;
        continue;
      }
      ours.push_back(a.wallMs);
      theirs.push_back(b.wallMs);
    }
    const double ratio = Median(theirs) > 0 ? Median(ours) / Median(theirs) : 0;
    std::printf("| %s | %zu | %.2f ms | %.2f ms | %.3f |\n", format.title, text.size(),
                Median(ours), Median(theirs), ratio);
  }
  if (failures != 0) std::fprintf(stderr, "%d runs failed\n", failures);
  return failures == 0 ? 0 : 1;
}
