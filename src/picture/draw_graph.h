#pragma once
// The graph picture: asks at its prompt whether to draw; unless the key is Esc,
// opens the graphics screen, draws the edges as red lines and the vertices as
// numbered white discs on cyan, waits for any key and closes it again. The text
// screen then comes back empty, with the prompt's window and colours still set;
// after Esc the prompt box stays. The graph is the caller's copy, never changed.

#include <cstdint>

#include "graph/graph_store.h"

class TextConsole;
class GraphicsScreen;
struct PlacedBox;
struct WalkTrace;
class VertexNameLabels;

// `prompt` is the prompt's box (PicturePromptBox); `names` the names beside
// the discs (vertex_name_labels.h), null for none. With a trace, the key that
// draws first plays the walk on the graph it was searched in (walk_player.h),
// then draws this picture as always.
void DrawGraph(TextConsole& console, GraphicsScreen& graphics, const PlacedBox& prompt,
               uint8_t vertexCount, Graph graph, const VertexNameLabels* names,
               const WalkTrace* trace = nullptr);

// The drawing alone, between the two key waits: starts the graphics screen and
// draws the picture on it, leaving it open. Batch runs draw with this too.
void DrawPicture(GraphicsScreen& graphics, uint8_t vertexCount, const Graph& graph,
                 const VertexNameLabels* names);
