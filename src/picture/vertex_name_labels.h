#pragma once
// The names of a graph file's vertices in its pictures: the discs keep their
// numbers, as every picture draws them, and each name stands outside the
// ellipse beside its own disc, so a person can tell which number to type: on
// the right half to the right of the disc, starting from it; on the left half
// to its left, ending at it; near the top and the bottom above or below it,
// centred. A name never covers a disc, never crosses the picture's edge (it
// moves inward) and never overlaps another name or the step counter's corner:
// where it would, it is tried on the disc's other side outside the ellipse,
// then cut to 12 characters, then to 6 and "…"; only then across the disc (at
// the left and right edges the ellipse leaves no room outside) or facing into
// the ellipse (where the discs crowd at the top and the bottom); and at last
// it is left out, and the picture's bottom-left corner then says that the
// names are printed by --vertices, in the words the run hands in.
// A graph without names (typed at the prompts, or numbered 1..255 by its
// file) is drawn exactly as ever.

#include <cstdint>
#include <string>
#include <string_view>

#include "graph/vertex_names.h"
#include "picture/vertex_layout.h"

class GraphicsScreen;

inline constexpr int kNameColour = 1;       // blue, as the walk's step counter
inline constexpr int kNameCharacters = 12;  // the first cut of a name that does not fit
inline constexpr int kNameShortest = 6;     // the last, with "…" after it
// The most characters the left-out notice may take: from the corner it then
// stays well clear of the discs at the bottom of the ellipse and their names.
inline constexpr int kLeftOutNoticeRoom = 30;

// Vertex v's name as the pictures know it, whole: cleaned, in UTF-8 (a
// character the font lacks is drawn as "?").
std::string PictureName(const VertexNames& names, uint8_t v);

// Where each name goes, worked out once for the discs of `discRadius` at
// `points`: the box of its text (8 pixels a character) and the text itself.
struct PlacedName {
  int16_t left, top;
  uint8_t characters;  // 0: left out
  uint8_t bytes;
  char text[kVertexNameBytes + 8];  // room for a whole cleaned name, "..." after a cut one
};
struct NamePlacement {
  PlacedName of[MaxVertices + 1];
  bool someLeftOut;
};
// `leftOutNotice` is the corner's text, kept clear of the names.
void PlaceNames(const VertexNames& names, uint8_t vertexCount, const VertexPoints& points,
                int discRadius, std::string_view leftOutNotice, NamePlacement& placement);

// The names one graph's pictures draw beside its discs, placed once for its
// vertex count and the pictures' layout, with the words of the corner's
// notice. The run that has the names makes one and hands it to each drawing
// of that graph, so two graphs drawn in one process each draw their own.
class VertexNameLabels {
 public:
  // `leftOutNotice`: the notice in the user's language (copied).
  VertexNameLabels(const VertexNames& names, uint8_t vertexCount, std::string_view leftOutNotice);

  uint8_t VertexCount() const { return vertexCount_; }
  const NamePlacement& Placement() const { return placement_; }
  std::string_view LeftOutNotice() const { return leftOutNotice_; }

 private:
  uint8_t vertexCount_;
  std::string leftOutNotice_;
  NamePlacement placement_;
};

// The names beside the discs, over everything drawn so far; nothing for null
// labels, or labels placed for another vertex count (another graph's).
void DrawVertexNames(GraphicsScreen& graphics, uint8_t vertexCount, const VertexNameLabels* labels);
