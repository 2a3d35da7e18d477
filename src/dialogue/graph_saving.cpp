#include "dialogue/graph_saving.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "dialogue/dialogue_texts.h"
#include "graph/files/typed_graph_text.h"
#include "graph/graph_store.h"
#include "platform/console/text_console.h"
#include "platform/files/earlier_temporaries.h"
#include "platform/files/numbered_names.h"
#include "platform/files/safe_file.h"

GraphSaving::GraphSaving(const char* folder, int lastNumber)
    : folder_(folder != nullptr ? folder : ""), lastNumber_(lastNumber) {
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

std::string GraphSaving::PathOf(int number) const {
  char name[32];
  std::snprintf(name, sizeof name, "graph-%03d.txt", number);
  return folder_ + name;
}

void GraphSaving::SaveEnteredGraph(TextConsole& console, const DialogueTexts& texts,
                                   uint8_t vertexCount, const Graph& graph) {
  if (folder_.empty()) return;
  // Temporaries an earlier run left of these names, killed where no handler acts.
  if (++passes_ == 1)
    RemoveEarlierTemporaries(
        folder_, [](std::string_view name) { return IsNumberedName(name, "graph-", ".txt", 3); });
  const std::string text =
      TypedGraphText(vertexCount, graph,
                     "graphroute: the graph entered in pass " + std::to_string(passes_) +
                         " of the dialogue, " + std::to_string(vertexCount) + " vertices and " +
                         std::to_string(EdgeCount(vertexCount, graph)) + " edges");
  // A name already taken, by an earlier run or anyone else, is passed over;
  // after any other failure the same name is tried at the next pass. With
  // every name taken the notice names the last one, never an empty path.
  int error = EEXIST;
  std::string path = PathOf(lastNumber_);
  for (; error == EEXIST && nextNumber_ <= lastNumber_; ++nextNumber_) {
    path = PathOf(nextNumber_);
    error = WriteNewFile(path, text);
    if (error != 0 && error != EEXIST) break;
  }
  if (error != 0) console.Notice({texts.Text(TextId::kGraphNotSaved), path, error});
}
