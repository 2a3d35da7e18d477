#pragma once
// --save-graphs DIR: every graph entered in the dialogue is kept, as soon as
// its entry ends, as DIR/graph-NNN.txt in the typed format, so that a graph
// typed once can be read again (graphroute FILE, --route START END FILE). The
// numbers run from 001 and never take a name that is there already; the file
// is written as saved pictures are, beside and renamed into place. A file
// that cannot be written is the same one-line notice as a picture that could
// not be saved, and the dialogue goes on.

#include <cstdint>
#include <string>

#include "graph/graph_store.h"

class TextConsole;
class DialogueTexts;

// One run's saving: its folder, the passes so far and the first name that may
// still be free. Each run has its own, so runs in one process never share them.
class GraphSaving {
 public:
  // Every graph entered is kept in `folder`; null or "": none is. Names run
  // up to graph-`lastNumber`.txt.
  explicit GraphSaving(const char* folder, int lastNumber = 999999);

  // Keeps the graph just entered, when saving was asked for; a failure is
  // told on `console` in the language of `texts`.
  void SaveEnteredGraph(TextConsole& console, const DialogueTexts& texts, uint8_t vertexCount,
                        const Graph& graph);

 private:
  std::string PathOf(int number) const;

  std::string folder_;  // "" when graphs are not kept, else ending in '/'
  int lastNumber_;      // past this many names taken, the folder is full as far as we care
  int nextNumber_ = 1;  // the first name that may still be free
  int passes_ = 0;      // graphs entered so far
};
