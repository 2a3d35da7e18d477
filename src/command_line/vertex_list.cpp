#include "command_line/vertex_list.h"

#include <cstdio>
#include <memory>
#include <string>

#include "command_line/command_line.h"
#include "command_line/graph_file_load.h"
#include "command_line/standard_output.h"
#include "picture/vertex_label.h"
#include "platform/files/safe_file.h"

namespace {

constexpr int kExitListed = 0;
constexpr int kExitTrouble = 2;

}  // namespace

int ListVertices(const CommandLine& line) {
  // On the heap: the record is too big for the stack's comfort.
  const auto file = std::make_unique<GraphFile>();
  const GraphFile& listed = *file;
  if (const auto refused = LoadGraphFile(line.graphFile, *file, line.format, {line.undirected}))
    return *refused;
  std::string text;
  for (int v = 1; v <= listed.vertexCount; ++v)
    text += std::to_string(v) + " " + VertexLabel(listed.names, static_cast<uint8_t>(v)) + "\n";
  const int error = WriteOut(text);
  if (error == 0) return kExitListed;
  std::fprintf(stderr, "graphroute: write error: %s\n", FileErrorText(error).c_str());
  return kExitTrouble;
}
