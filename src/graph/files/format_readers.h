#pragma once
// The readers of each graph file format, which ReadGraphFile chooses between.

#include <cstdint>
#include <string>
#include <string_view>

struct GraphFile;

// Why a DOT file was refused. kSyntax: its text is not DOT as Graphviz reads
// it, and Graphviz refuses it too. kGraph: DOT that Graphviz reads (perhaps
// warning), but no graph of ours: a digraph, a 256th node, a
// self-loop, no nodes, subgraphs nested too deep, anything after the graph,
// a number run into a name.
enum class DotRefusal : uint8_t { kNone, kSyntax, kGraph };

// `refusal`, when given, says which kind of fault refused the file.
bool ReadDotGraph(std::string_view name, std::string_view bytes, GraphFile& out,
                  std::string& message, DotRefusal* refusal = nullptr);
bool ReadEdgeListGraph(std::string_view name, std::string_view bytes, GraphFile& out,
                       std::string& message);
bool ReadTypedGraph(std::string_view name, std::string_view bytes, GraphFile& out,
                    std::string& message);

// The formats that declare named nodes and join them (named_nodes.h). With
// `arcsAsEdges` a directed graph is read with every arc as an edge; without
// it, it is refused, the refusal naming --undirected.
bool ReadGmlGraph(std::string_view name, std::string_view bytes, bool arcsAsEdges, GraphFile& out,
                  std::string& message);
bool ReadGraphMlGraph(std::string_view name, std::string_view bytes, bool arcsAsEdges,
                      GraphFile& out, std::string& message);
bool ReadNodeLinkJsonGraph(std::string_view name, std::string_view bytes, bool arcsAsEdges,
                           GraphFile& out, std::string& message);
