// The names of a named graph beside its discs: cut and shown in the picture's
// font, outside the discs and on the screen, and only for a graph with names.
#include "picture/vertex_name_labels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "../graph/graph_fixtures.h"
#include "graph/files/graph_file.h"
#include "picture/graph_drawing.h"
#include "picture/walk_frame.h"
#include "platform/console/scripted_keyboard.h"
#include "platform/console/text_console.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/graphics/text_characters.h"

namespace {

GraphFile& Named(const std::string& text) {
  static GraphFile file;
  std::string message;
  EXPECT_TRUE(ReadGraphFile("g", text, file, message)) << message;
  return file;
}

TEST(VertexNameLabels, NamesAreCutAndShownInThePicturesFont) {
  const GraphFile& file = Named("graph { \"Nizhny Novgorod\" -- Москва -- \"a\x1b[1m\" -- \"" +
                                std::string(80, 'x') + "\" -- ok }");
  EXPECT_EQ(PictureName(file.names, 1), "Nizhny Novgo");
  EXPECT_EQ(PictureName(file.names, 2), "??????");
  EXPECT_EQ(PictureName(file.names, 3), "a?[1m");
  EXPECT_EQ(PictureName(file.names, 4), std::string(12, 'x'));
  EXPECT_EQ(PictureName(file.names, 5), "ok");
}

struct Drawn {
  std::unique_ptr<ScriptedKeyboard> keys = std::make_unique<ScriptedKeyboard>();
  std::unique_ptr<TextConsole> console = std::make_unique<TextConsole>(*keys);
  std::unique_ptr<GraphicsScreen> graphics = std::make_unique<GraphicsScreen>(*console);
  std::unique_ptr<PixelImage> image = std::make_unique<PixelImage>();
};

void DrawNamedOrNot(Drawn& drawn, const GraphFile& file, bool names) {
  LabelVerticesWith(names ? &file.names : nullptr);
  drawn.graphics->Start("");
  DrawGraphPicture(*drawn.graphics, file.vertexCount, file.graph);
  drawn.graphics->ShownImage(*drawn.image);
  LabelVerticesWith(nullptr);
}

TEST(VertexNameLabels, EachNameStandsBesideItsDiscOnTheScreen) {
  std::string dot = "graph {";
  for (int v = 0; v < 12; ++v) dot += " town" + std::to_string(v) + "_long_name --";
  const GraphFile& file = Named(dot + " last }");
  VertexPoints points;
  LayOutVertices(639, 479, file.vertexCount, points);
  Drawn drawn;
  DrawNamedOrNot(drawn, file, true);
  // The discs' numbers first, as always, then one name a vertex.
  ASSERT_EQ(drawn.graphics->TextCount(), 2 * file.vertexCount);
  for (int v = 1; v <= file.vertexCount; ++v) {
    SCOPED_TRACE(v);
    const PictureText& name = drawn.graphics->Text(file.vertexCount + v - 1);
    const std::string shown = PictureName(file.names, static_cast<uint8_t>(v));
    EXPECT_EQ(KeptText(name), shown);
    EXPECT_EQ(name.colour, kNameColour);
    const int half = 4 * name.length;
    EXPECT_GE(name.x - half, 0);
    EXPECT_LE(name.x + half, 640);
    // Above the disc in the upper half, below it in the lower, clear of it.
    const VertexPoint at = points.at[v];
    const int gap = at.y < 239 ? at.y - (name.y + 4) : (name.y - 4) - at.y;
    EXPECT_GE(gap, kDiscRadius) << at.x << "," << at.y << " name at " << name.x << "," << name.y;
    EXPECT_LE(gap, kDiscRadius + 4);
  }
}

// Without names the picture is what it always was, and the names only add ink.
TEST(VertexNameLabels, OnlyAGraphWithNamesGetsThem) {
  const GraphFile& file = Named("graph { run -- intr -- runbl -- run -- kernel }");
  Drawn plain;
  Drawn named;
  DrawNamedOrNot(plain, file, false);
  DrawNamedOrNot(named, file, true);
  EXPECT_EQ(plain.graphics->TextCount(), file.vertexCount);
  int changed = 0;
  for (int y = 0; y < kGraphicsHeight; ++y) {
    for (int x = 0; x < kGraphicsWidth; ++x) {
      if (plain.image->pixels[y][x] == named.image->pixels[y][x]) continue;
      ++changed;
      ASSERT_EQ(named.image->pixels[y][x], kNameColour) << x << "," << y;
    }
  }
  EXPECT_GT(changed, 0);

  // A file that numbers its vertices 1..255 has no names to show.
  const GraphFile& numbered = Named("graph { 1 -- 2 -- 3 }");
  Drawn numbers;
  DrawNamedOrNot(numbers, numbered, true);
  EXPECT_EQ(numbers.graphics->TextCount(), 3);
}

// The walk's frames name the vertices as the picture does.
TEST(VertexNameLabels, WalkFramesNameTheVerticesToo) {
  const GraphFile& file = Named("graph { a -- b -- c }");
  LabelVerticesWith(&file.names);
  Drawn drawn;
  drawn.graphics->Start("");
  static WalkState state;
  BeginWalk(state, file.graph, 1);
  DrawWalkState(*drawn.graphics, file.vertexCount, file.graph, state, 0, 4);
  LabelVerticesWith(nullptr);
  std::string texts;
  for (int i = 0; i < drawn.graphics->TextCount(); ++i)
    texts += KeptText(drawn.graphics->Text(i)) + " ";
  EXPECT_EQ(texts, "1 2 3 a b c 0/4 ");
}

}  // namespace
