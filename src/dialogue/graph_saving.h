#pragma once
// --save-graphs DIR: every graph entered in the dialogue is kept, as soon as
// its entry ends, as DIR/graph-NNN.txt in the typed format, so that a graph
// typed once can be read again (graphroute FILE, --route START END FILE). The
// numbers run from 001 and never take a name that is there already; the file
// is written as saved pictures are, beside and renamed into place. A file
// that cannot be written is the same one-line notice as a picture that could
// not be saved, and the dialogue goes on.

#include <cstdint>

#include "graph/graph_store.h"

class TextConsole;

// From now on every graph entered is kept in `folder`; null: none is.
void RequestGraphSaving(const char* folder);

// Keeps the graph just entered, when saving was asked for.
void SaveEnteredGraph(TextConsole& console, uint8_t vertexCount, const Graph& graph);
