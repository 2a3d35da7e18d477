// A .adjlist file, which NetworkX writes in either of its two forms under the
// same ending: read as both, and taken when only one reads it or both give
// the same graph. Two different graphs are refused, naming both choices.
#include <cstring>
#include <memory>
#include <string>

#include "graph/files/file_messages.h"
#include "graph/files/format_readers.h"
#include "graph/files/graph_file.h"

namespace {

bool SameGraph(const GraphFile& a, const GraphFile& b) {
  return a.vertexCount == b.vertexCount && std::memcmp(&a.graph, &b.graph, sizeof a.graph) == 0 &&
         std::memcmp(&a.names, &b.names, sizeof a.names) == 0;
}

std::string Counted(const GraphFile& file) {
  const int edges = EdgeCount(file.vertexCount, file.graph);
  return std::to_string(file.vertexCount) + " vertices, " + std::to_string(edges) +
         (edges == 1 ? " edge" : " edges");
}

}  // namespace

bool ReadEitherAdjlistGraph(std::string_view name, std::string_view bytes,
                            const GraphReadOptions& options, GraphFile& out, std::string& message) {
  const bool single = ReadAdjlistGraph(name, bytes, options, out, message);
  // Kept apart from `out` until chosen, off the stack: a graph and its names are no small thing.
  const auto other = std::make_unique<GraphFile>();
  GraphFile& multi = *other;
  std::string multiMessage;
  const bool multiline = ReadMultilineAdjlistGraph(name, bytes, options, multi, multiMessage);
  if (single && multiline) {
    if (SameGraph(out, multi)) return true;
    message =
        FileMessage(name, 1,
                    "reads as an adjacency list (" + Counted(out) + ") and as a multi-line one (" +
                        Counted(multi) + "): give --format adjlist or --format multiline-adjlist");
    ClearGraph(out.graph);
    return false;
  }
  if (single) return true;
  if (multiline || MessageLine(name, multiMessage) > MessageLine(name, message)) {
    const GraphFileFormat format = out.format;
    out = multi;
    out.format = multiline ? GraphFileFormat::kMultilineAdjlist : format;
    message = multiMessage;
    return multiline;
  }
  return false;
}
