#pragma once
// NOT THE PICTURE. Stands where the graph picture will be called; it shows
// nothing and waits for no key, so the dialogue around it can run meanwhile.
// Replace every call with DrawGraph once the picture exists.

#include <cstdint>

#include "graph/graph_store.h"

class TextConsole;

inline void DrawGraphPlaceholder(TextConsole& /*console*/, uint8_t /*vertexCount*/, Graph /*graph*/) {}
