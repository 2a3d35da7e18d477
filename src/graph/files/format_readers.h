#pragma once
// The readers of each graph file format, which ReadGraphFile chooses between
// through the table of formats (graph_formats.h), and the looks that tell
// their files by content.

#include <cstdint>
#include <string>
#include <string_view>

struct GraphFile;
struct GraphReadOptions;

// Why a DOT file was refused. kSyntax: its text is not DOT as Graphviz reads
// it, and Graphviz refuses it too. kGraph: DOT that Graphviz reads (perhaps
// warning), but no graph of ours: a digraph, a 256th node, a
// self-loop, no nodes, subgraphs nested too deep, anything after the graph,
// a number run into a name.
enum class DotRefusal : uint8_t { kNone, kSyntax, kGraph };

// `refusal`, when given, says which kind of fault refused the file. With
// `digraphs` a digraph is read, every arc as an edge (--undirected).
bool ReadDotGraph(std::string_view name, std::string_view bytes, GraphFile& out,
                  std::string& message, DotRefusal* refusal = nullptr, bool digraphs = false);
bool ReadEdgeListGraph(std::string_view name, std::string_view bytes, GraphFile& out,
                       std::string& message);
bool ReadTypedGraph(std::string_view name, std::string_view bytes, GraphFile& out,
                    std::string& message);

// True, with `message` at its first row, when the file is an adjacency
// matrix (square rows of numbers, symmetric or of zeros and ones), which no
// reader takes and an edge list would misread.
bool RefuseAdjacencyMatrix(std::string_view name, std::string_view bytes, std::string& message);

// The readers in the table's own form.
bool ReadCsvGraph(std::string_view name, std::string_view bytes, const GraphReadOptions& options,
                  GraphFile& out, std::string& message);
bool ReadAdjlistGraph(std::string_view name, std::string_view bytes,
                      const GraphReadOptions& options, GraphFile& out, std::string& message);
bool ReadMultilineAdjlistGraph(std::string_view name, std::string_view bytes,
                               const GraphReadOptions& options, GraphFile& out,
                               std::string& message);
// A .adjlist file, which NetworkX writes in either form: read as both, and
// refused when the two give different graphs.
bool ReadEitherAdjlistGraph(std::string_view name, std::string_view bytes,
                            const GraphReadOptions& options, GraphFile& out, std::string& message);
bool ReadPajekGraph(std::string_view name, std::string_view bytes, const GraphReadOptions& options,
                    GraphFile& out, std::string& message);
bool ReadDimacsGraph(std::string_view name, std::string_view bytes, const GraphReadOptions& options,
                     GraphFile& out, std::string& message);

// The looks, each given the file from its first meaningful line on.
bool LooksLikeDot(std::string_view text);
bool LooksLikePajek(std::string_view text);
bool LooksLikeDimacs(std::string_view text);

// The formats that declare named nodes and join them (named_nodes.h). A
// directed graph is read only with options.undirected, every arc as an edge;
// without it the refusal names --undirected.
bool ReadGmlGraph(std::string_view name, std::string_view bytes, const GraphReadOptions& options,
                  GraphFile& out, std::string& message);
bool ReadGraphMlGraph(std::string_view name, std::string_view bytes,
                      const GraphReadOptions& options, GraphFile& out, std::string& message);
bool ReadNodeLinkJsonGraph(std::string_view name, std::string_view bytes,
                           const GraphReadOptions& options, GraphFile& out, std::string& message);
