// Judged by the peers: classic graphs (karate club, Les Misérables, the
// Florentine families, Davis's southern women, Petersen, grids, hypercubes,
// trees, random graphs) written at test time by NetworkX and igraph in every
// format graphroute reads (peer_corpus.py), each beside NetworkX's own
// reading of the same file. A file is either read as that graph, names and
// edges, or refused; one NetworkX reads as the graph that was written must be
// read. The program itself then lists its vertices as the reader numbered
// them and routes as a walk written here from the walk's rule does.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/dialogue_scripts.h"
#include "graph/files/graph_file.h"
#include "graph/reference_walk.h"
#include "graph/vertex_names.h"
#include "picture/vertex_label.h"
#include "support/command_output.h"
#include "support/pty_process.h"
#include "support/scratch_files.h"

namespace {

using Json = nlohmann::json;

struct PeerFile {
  std::string path;
  Json entry;
};

// The corpus, written once for all the tests here.
const std::vector<PeerFile>& Corpus() {
  static const ScratchFolder folder("graphroute-peers");
  static const std::vector<PeerFile> corpus = [] {
    std::vector<PeerFile> files;
    const std::string lines = RunCaptured(
        {"/usr/bin/python3", std::string(TESTS_DIR) + "/e2e/peer_corpus.py", folder.Path()});
    std::istringstream stream(lines);
    for (std::string line; std::getline(stream, line);) {
      Json entry = Json::parse(line);
      files.push_back({folder.Path() + "/" + entry["file"].get<std::string>(), entry});
    }
    return files;
  }();
  return corpus;
}

const PeerFile* Find(const std::string& name) {
  for (const PeerFile& file : Corpus())
    if (file.entry["file"] == name) return &file;
  return nullptr;
}

// The options and --format the file is read with, for the reader and the program.
struct HowRead {
  GraphReadOptions options;
  std::vector<std::string> arguments;
  bool formatGiven = false;
  GraphFileFormat format = GraphFileFormat::kTyped;
};

HowRead HowToRead(const Json& entry) {
  HowRead how;
  how.options.undirected = entry["directed"].get<bool>();
  if (how.options.undirected) how.arguments.push_back("--undirected");
  const std::string format = entry["format"].get<std::string>();
  if (!format.empty()) {
    how.formatGiven = FormatNamed(format, how.format);
    EXPECT_TRUE(how.formatGiven) << format;
    how.arguments.insert(how.arguments.end(), {"--format", format});
  }
  return how;
}

bool ReadPeerFile(const PeerFile& file, GraphFile& out, std::string& message) {
  const HowRead how = HowToRead(file.entry);
  const std::string bytes = ReadWholeFile(file.path);
  return how.formatGiven ? ReadGraphFileAs(how.format, file.path, bytes, how.options, out, message)
                         : ReadGraphFile(file.path, bytes, how.options, out, message);
}

// The vertex NetworkX's node `name` is in the file as read; 0 for none.
int VertexOf(const GraphFile& file, const std::string& name) {
  if (file.names.named) return FindVertexByName(file.names, file.vertexCount, name);
  const int v = std::atoi(name.c_str());
  return std::to_string(v) == name && v >= 1 && v <= file.vertexCount ? v : 0;
}

// NetworkX's edges in the file's numbering.
std::vector<PlainEdge> PeerEdges(const GraphFile& file, const Json& entry) {
  std::vector<PlainEdge> edges;
  for (const Json& edge : entry["edges"])
    edges.push_back({VertexOf(file, edge[0]), VertexOf(file, edge[1])});
  return edges;
}

// The file as read is NetworkX's reading: every node a vertex of its name,
// no vertex NetworkX has not (by number, the vertices up to the highest), and
// the same edges.
void ExpectPeersGraph(const GraphFile& file, const Json& entry) {
  std::set<int> vertices;
  for (const Json& node : entry["nodes"]) {
    const int v = VertexOf(file, node.get<std::string>());
    EXPECT_NE(v, 0) << "NetworkX's node " << node << " is no vertex";
    vertices.insert(v);
  }
  if (file.names.named) {
    EXPECT_EQ(static_cast<int>(vertices.size()), file.vertexCount);
  }
  Graph peers{};
  for (const PlainEdge& edge : PeerEdges(file, entry))
    if (edge.u != 0 && edge.v != 0)
      AddEdge(peers, static_cast<uint8_t>(edge.u), static_cast<uint8_t>(edge.v));
  EXPECT_EQ(EdgeList(file.graph), EdgeList(peers));
}

// What graphroute --vertices prints for the file, as "N NAME" lines.
std::string ListedVertices(const GraphFile& file) {
  std::string lines;
  for (int v = 1; v <= file.vertexCount; ++v)
    lines += std::to_string(v) + " " + VertexLabel(file.names, static_cast<uint8_t>(v)) + "\n";
  return lines;
}

// The program routes from the first vertex to the last, by name, as the walk
// here does on NetworkX's edges.
void ExpectRouteAsTheWalk(const PeerFile& peer, const GraphFile& file) {
  std::vector<std::string> arguments = HowToRead(peer.entry).arguments;
  const PlainRun listed = [&] {
    std::vector<std::string> listing = arguments;
    listing.insert(listing.end(), {"--vertices", peer.path});
    return RunBatch(listing);
  }();
  EXPECT_EQ(listed.end.exitCode, 0) << listed.errors;
  EXPECT_EQ(listed.output, ListedVertices(file));

  const auto end = file.vertexCount;
  const std::string startName = VertexLabel(file.names, 1);
  const std::string endName = VertexLabel(file.names, end);
  arguments.insert(arguments.end(), {"--route", startName, endName, "--json", peer.path});
  const PlainRun run = RunBatch(arguments);
  PlainGraph walked = MakePlainGraph(file.vertexCount, PeerEdges(file, peer.entry));
  const PlainOutcome walk = PlainWalk(walked, 1, end);
  // A route not found is exit code 1, as the batch runs document it.
  ASSERT_EQ(run.end.exitCode, walk.found ? 0 : 1) << run.errors;
  const Json report = Json::parse(run.output);
  EXPECT_EQ(report["found"].get<bool>(), walk.found);
  if (walk.found) {
    EXPECT_EQ(report["route"].get<std::vector<int>>(), walk.route);
  }
}

TEST(PeerCorpus, EveryFileIsThePeersGraphOrRefused) {
  ASSERT_GE(Corpus().size(), 140u) << "python3-networkx, python3-pydot or python3-igraph missing";
  int read = 0;
  int refused = 0;
  std::map<std::string, int> readByFormat;
  for (const PeerFile& peer : Corpus()) {
    SCOPED_TRACE(peer.entry["file"].get<std::string>());
    GraphFile file;
    std::string message;
    if (!ReadPeerFile(peer, file, message)) {
      // Only a file NetworkX itself misreads may be refused.
      EXPECT_FALSE(peer.entry["faithful"].get<bool>()) << message;
      ++refused;
      continue;
    }
    ++read;
    ExpectPeersGraph(file, peer.entry);
    ExpectRouteAsTheWalk(peer, file);
    const std::string name = peer.entry["file"].get<std::string>();
    ++readByFormat[name.substr(name.find('.'))];
  }
  // Every file is read, even the one NetworkX reads otherwise than it was
  // written (Davis's names hold blanks, which an adjacency list splits at):
  // it is read as NetworkX reads it.
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(read + refused, static_cast<int>(Corpus().size()));
  for (const char* ending : {".gml", ".graphml", ".json", ".dot", ".edgelist", ".edges", ".csv",
                             ".tsv", ".adjlist", ".multiline.adjlist", ".net", ".col"})
    EXPECT_GE(readByFormat[ending], 4) << ending;
}

// The figures people check first.
TEST(PeerCorpus, TheClassicsReadWhole) {
  struct Classic {
    const char* file;
    int vertices;
    int edges;
    const char* aName;  // a vertex's name, read whole
  };
  for (const Classic& c :
       {Classic{"karate_gml.gml", 34, 78, "33"}, Classic{"igraph_karate_gml.gml", 34, 78, "0"},
        Classic{"lesmis_graphml.graphml", 77, 254, "Valjean"},
        Classic{"lesmis_json.json", 77, 254, "MmeHucheloup"},
        Classic{"florentine_csv.csv", 15, 20, "Medici"},
        Classic{"davis_tsv.tsv", 32, 89, "Evelyn Jefferson"}}) {
    SCOPED_TRACE(c.file);
    const PeerFile* peer = Find(c.file);
    ASSERT_NE(peer, nullptr);
    GraphFile file;
    std::string message;
    ASSERT_TRUE(ReadPeerFile(*peer, file, message)) << message;
    EXPECT_EQ(file.vertexCount, c.vertices);
    EXPECT_EQ(EdgeCount(file.vertexCount, file.graph), c.edges);
    EXPECT_GT(FindVertexByName(file.names, file.vertexCount, c.aName), 0);
  }
  // The CSV table's first line is its header, and the TSV's names keep their blanks.
  EXPECT_EQ(ReadWholeFile(Find("florentine_csv.csv")->path).substr(0, 21),
            "source,target,weight\n");
}

// A digraph of each format read with --undirected, and refused without it.
TEST(PeerCorpus, DigraphsNeedUndirected) {
  int digraphs = 0;
  for (const PeerFile& peer : Corpus()) {
    if (!peer.entry["directed"].get<bool>()) continue;
    SCOPED_TRACE(peer.entry["file"].get<std::string>());
    ++digraphs;
    GraphFile file;
    std::string message;
    EXPECT_FALSE(ReadGraphFile(peer.path, ReadWholeFile(peer.path), file, message));
    EXPECT_NE(message.find("--undirected"), std::string::npos) << message;
  }
  EXPECT_EQ(digraphs, 4);
}

}  // namespace
