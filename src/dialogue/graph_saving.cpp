#include "dialogue/graph_saving.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "graph/files/typed_graph_text.h"
#include "graph/graph_store.h"
#include "platform/console/text_console.h"
#include "platform/files/safe_file.h"

namespace {

// Past this many names taken, the folder is full as far as we care.
constexpr int kLastNumber = 999999;

std::string folder;  // "" when graphs are not kept
int nextNumber = 1;  // the first name that may still be free
int passes = 0;      // graphs entered so far

std::string PathOf(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "graph-%03d.txt", number);
  return folder + name;
}

}  // namespace

void RequestGraphSaving(const char* requested) {
  folder = requested != nullptr ? requested : "";
  if (!folder.empty() && folder.back() != '/') folder += '/';
  nextNumber = 1;
  passes = 0;
}

void SaveEnteredGraph(TextConsole& console, uint8_t vertexCount, const Graph& graph) {
  if (folder.empty()) return;
  ++passes;
  const std::string text =
      TypedGraphText(vertexCount, graph,
                     "graphroute: the graph entered in pass " + std::to_string(passes) +
                         " of the dialogue, " + std::to_string(vertexCount) + " vertices and " +
                         std::to_string(EdgeCount(vertexCount, graph)) + " edges");
  // A name already taken, by an earlier run or anyone else, is passed over;
  // after any other failure the same name is tried at the next pass.
  int error = EEXIST;
  std::string path;
  for (; error == EEXIST && nextNumber <= kLastNumber; ++nextNumber) {
    path = PathOf(nextNumber);
    error = WriteNewFile(path, text);
    if (error != 0 && error != EEXIST) break;
  }
  if (error != 0) console.NotSaved(SavedFile::kGraph, path, error);
}
