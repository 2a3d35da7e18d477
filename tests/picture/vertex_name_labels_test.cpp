// The names of a named graph beside its discs: cut and shown in the picture's
// font, outside the discs and on the screen, and only for a graph with names.
#include "picture/vertex_name_labels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../graph/graph_fixtures.h"
#include "dialogue/platform_wording.h"
#include "graph/files/graph_file.h"
#include "picture/graph_drawing.h"
#include "picture/walk_frame.h"
#include "platform/console/scripted_keyboard.h"
#include "platform/console/text_console.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/graphics/text_characters.h"
#include "support/golden_picture.h"

namespace {

GraphFile& Named(const std::string& text) {
  static GraphFile file;
  std::string message;
  EXPECT_TRUE(ReadGraphFile("g", text, file, message)) << message;
  return file;
}

TEST(VertexNameLabels, NamesAreShownWholeAndCleaned) {
  const GraphFile& file = Named("graph { \"Nizhny Novgorod\" -- Москва -- \"a\x1b[1m\" -- \"" +
                                std::string(80, 'x') + "\" -- Zürich }");
  EXPECT_EQ(PictureName(file.names, 1), "Nizhny Novgorod");
  EXPECT_EQ(PictureName(file.names, 2), "Москва");
  EXPECT_EQ(PictureName(file.names, 3), "a?[1m");
  EXPECT_EQ(PictureName(file.names, 4), std::string(kVertexNameBytes, 'x') + "...");
  EXPECT_EQ(PictureName(file.names, 5), "Zürich");
}

struct Drawn {
  std::unique_ptr<ScriptedKeyboard> keys = std::make_unique<ScriptedKeyboard>();
  std::unique_ptr<TextConsole> console = std::make_unique<TextConsole>(*keys);
  std::unique_ptr<GraphicsScreen> graphics =
      std::make_unique<GraphicsScreen>(*console, RussianPlatformWords());
  std::unique_ptr<PixelImage> image = std::make_unique<PixelImage>();
};

constexpr char kNotice[] = "names: --vertices";

void DrawNamedOrNot(Drawn& drawn, const GraphFile& file, bool names) {
  const auto labels = std::make_unique<VertexNameLabels>(file.names, file.vertexCount, kNotice);
  drawn.graphics->Start("");
  DrawGraphPicture(*drawn.graphics, file.vertexCount, file.graph, names ? labels.get() : nullptr);
  drawn.graphics->ShownImage(*drawn.image);
}

// Eight short names around the ellipse: each on the side the rule gives, and
// where that side has no room (the ends of the horizontal axis, whose discs
// touch the picture's edge), on the outward side of the disc instead.
TEST(VertexNameLabels, EachNameStandsOnItsSideOfItsDisc) {
  const GraphFile& file = Named("graph { a1 -- b2 -- c3 -- d4 -- e5 -- f6 -- g7 -- h8 -- a1 }");
  VertexPoints points;
  LayOutVertices(639, 479, file.vertexCount, points);
  static NamePlacement placement;
  PlaceNames(file.names, file.vertexCount, points, kDiscRadius, kNotice, placement);
  EXPECT_FALSE(placement.someLeftOut);
  enum Where { kRight, kLeft, kAbove, kBelow };
  // 1 at the right end, 3 at the bottom, 5 at the left end, 7 at the top.
  const Where expected[9] = {kRight, kBelow, kRight, kBelow, kLeft, kBelow, kLeft, kAbove, kRight};
  for (int v = 1; v <= 8; ++v) {
    SCOPED_TRACE(v);
    const PlacedName& name = placement.of[v];
    const VertexPoint at = points.at[v];
    ASSERT_EQ(name.characters, 2);
    EXPECT_EQ(std::string(name.text, name.bytes), PictureName(file.names, static_cast<uint8_t>(v)));
    const int right = name.left + 16, bottom = name.top + 8;
    switch (expected[v]) {
      case kRight:
        EXPECT_EQ(name.left, at.x + kDiscRadius + 3) << "starts from the disc";
        EXPECT_EQ(name.top, at.y - 4) << "centred on it";
        break;
      case kLeft:
        EXPECT_EQ(right, at.x - kDiscRadius - 2) << "ends at the disc";
        EXPECT_EQ(name.top, at.y - 4);
        break;
      case kAbove:
        EXPECT_EQ(bottom, at.y - kDiscRadius - 2);
        EXPECT_EQ(name.left, at.x - 8) << "centred on it";
        break;
      case kBelow:
        EXPECT_EQ(name.top, at.y + kDiscRadius + 3);
        if (v == 3) {
          EXPECT_EQ(name.left, at.x - 8);
        }
        // Moved inward at the ends of the axis, so as not to cross the edge.
        EXPECT_LE(right, 640);
        EXPECT_GE(name.left, 0);
        break;
    }
  }
}

// The labels' rules, held pixel by pixel: no name pixel on a disc (nor within
// a pixel of one), none outside the picture, no two names' boxes overlapping,
// nor a name over the corner of the step counter or of the notice.
void ExpectNamesReadable(const GraphFile& file, bool someLeftOut) {
  VertexPoints points;
  LayOutVertices(639, 479, file.vertexCount, points);
  Drawn named, plain;
  DrawNamedOrNot(named, file, true);
  DrawNamedOrNot(plain, file, false);
  int namePixels = 0;
  for (int y = 0; y < kGraphicsHeight; ++y) {
    for (int x = 0; x < kGraphicsWidth; ++x) {
      if (named.image->pixels[y][x] == plain.image->pixels[y][x]) continue;
      ++namePixels;
      ASSERT_EQ(named.image->pixels[y][x], kNameColour) << x << "," << y;
      for (int v = 1; v <= file.vertexCount; ++v) {
        const int dx = x - points.at[v].x, dy = y - points.at[v].y;
        ASSERT_GT(dx * dx + dy * dy, kDiscRadius * kDiscRadius)
            << "a name pixel at " << x << "," << y << " on the disc of " << v;
      }
    }
  }
  EXPECT_GT(namePixels, 0);
  // The names' boxes, after the discs' numbers; the notice last when a name was left out.
  const int texts = named.graphics->TextCount();
  const int names = texts - file.vertexCount - (someLeftOut ? 1 : 0);
  struct Box {
    int left, top, right, bottom;
  };
  std::vector<Box> boxes;
  for (int i = file.vertexCount; i < file.vertexCount + names; ++i) {
    const PictureText& text = named.graphics->Text(i);
    const Box box{text.x - 4 * text.length, text.y - 4, text.x + 4 * text.length, text.y + 4};
    ASSERT_GE(box.left, 0) << KeptText(text);
    ASSERT_GE(box.top, 0) << KeptText(text);
    ASSERT_LE(box.right, kGraphicsWidth) << KeptText(text);
    ASSERT_LE(box.bottom, kGraphicsHeight) << KeptText(text);
    EXPECT_FALSE(box.left < 92 && box.top < 16) << KeptText(text) << " over the step counter";
    boxes.push_back(box);
  }
  for (std::size_t a = 0; a < boxes.size(); ++a)
    for (std::size_t b = a + 1; b < boxes.size(); ++b)
      ASSERT_FALSE(boxes[a].left < boxes[b].right && boxes[b].left < boxes[a].right &&
                   boxes[a].top < boxes[b].bottom && boxes[b].top < boxes[a].bottom)
          << KeptText(named.graphics->Text(file.vertexCount + static_cast<int>(a))) << " and "
          << KeptText(named.graphics->Text(file.vertexCount + static_cast<int>(b)));
  if (someLeftOut) {
    EXPECT_LT(names, file.vertexCount);
    const PictureText& notice = named.graphics->Text(texts - 1);
    EXPECT_EQ(KeptText(notice), std::string(kNotice).substr(0, kPictureTextLength));
    EXPECT_LT(notice.x, kGraphicsWidth / 2) << "in the bottom-left corner";
    EXPECT_GT(notice.y, kGraphicsHeight - 12);
    for (const Box& box : boxes) EXPECT_FALSE(box.top + 8 > 466 && box.left < 4 + 8 * 17 + 4);
  } else {
    EXPECT_EQ(names, file.vertexCount) << "every name shown, no notice";
  }
}

const char* const kFortyTowns[40] = {"Kaliningrad",
                                     "Kaluga",
                                     "Saratov",
                                     "Nizhny Novgorod",
                                     "Tver",
                                     "Pskov",
                                     "Veliky Novgorod",
                                     "Yaroslavl",
                                     "Kostroma",
                                     "Ivanovo",
                                     "Vladimir",
                                     "Ryazan",
                                     "Tula",
                                     "Oryol",
                                     "Kursk",
                                     "Belgorod",
                                     "Voronezh",
                                     "Lipetsk",
                                     "Tambov",
                                     "Penza",
                                     "Ulyanovsk",
                                     "Samara",
                                     "Kazan",
                                     "Cheboksary",
                                     "Yoshkar-Ola",
                                     "Kirov",
                                     "Perm",
                                     "Izhevsk",
                                     "Ufa",
                                     "Orenburg",
                                     "Chelyabinsk",
                                     "Yekaterinburg",
                                     "Tyumen",
                                     "Kurgan",
                                     "Omsk",
                                     "Novosibirsk",
                                     "Tomsk",
                                     "Krasnoyarsk",
                                     "Irkutsk",
                                     "Petropavlovsk-Kamchatsky"};

std::string Dot(const char* const* names, int count, bool complete) {
  std::string dot = "graph {\n";
  for (int v = 0; v < count; ++v) dot += "\"" + std::string(names[v]) + "\";\n";
  for (int v = 0; v < count; ++v)
    for (int w = v + 1; w < count; ++w)
      if (complete || w == v + 1)
        dot += "\"" + std::string(names[v]) + "\" -- \"" + names[w] + "\";\n";
  return dot + "}\n";
}

TEST(VertexNameLabels, FortyTownsAreEachReadable) {
  ExpectNamesReadable(Named(Dot(kFortyTowns, 40, false)), false);
}

TEST(VertexNameLabels, TheCompleteGraphOn255NamedVerticesCutsAndLeavesOut) {
  static std::string store[255];
  const char* names[255];
  for (int v = 0; v < 255; ++v) {
    store[v] = std::string(kFortyTowns[v % 40]) + "-" + std::to_string(v);
    names[v] = store[v].c_str();
  }
  const GraphFile& file = Named(Dot(names, 255, true));
  ExpectNamesReadable(file, true);
  VertexPoints points;
  LayOutVertices(639, 479, file.vertexCount, points);
  static NamePlacement placement;
  PlaceNames(file.names, file.vertexCount, points, kDiscRadius, kNotice, placement);
  int whole = 0, twelve = 0, six = 0;
  for (int v = 1; v <= 255; ++v) {
    const std::string shown(placement.of[v].text, placement.of[v].bytes);
    const std::string name = PictureName(file.names, static_cast<uint8_t>(v));
    if (shown.empty()) continue;
    if (shown == name)
      ++whole;
    else if (shown == name.substr(0, 12))
      ++twelve;
    else if (shown == name.substr(0, 6) + "\u2026")
      ++six;
    else
      ADD_FAILURE() << v << " shows " << shown;
  }
  EXPECT_GT(whole + twelve + six, 0);
  EXPECT_GT(six, 0) << "crowded names are cut to 6 and an ellipsis";
}

// Russian towns in Cyrillic, Zürich with its "ü", Kyiv with its "ї", as pixels.
TEST(VertexNameLabels, CyrillicAndLatinNamesAsAGolden) {
  const GraphFile& file = Named(
      "graph { Москва -- Тверь -- \"Великий Новгород\" -- Псков -- Смоленск -- Калуга -- Тула --"
      " Рязань -- Владимир -- Ярославль -- Zürich -- Київ; Москва -- Zürich }");
  Drawn drawn;
  DrawNamedOrNot(drawn, file, true);
  EXPECT_TRUE(MatchesGoldenPicture(*drawn.image, "picture/named_cyrillic"));
}

// Greek towns with their tonos, capitals and small letters, as pixels.
TEST(VertexNameLabels, GreekNamesAsAGolden) {
  const GraphFile& file = Named(
      "graph { Αθήνα -- Θεσσαλονίκη -- Πάτρα -- Ηράκλειο -- Λάρισα -- Βόλος -- Ιωάννινα --"
      " Χανιά -- Ρόδος -- Καβάλα -- Σπάρτη -- Ζάκυνθος; Αθήνα -- Ηράκλειο;"
      " Ψαρά -- Ωρωπός -- Αθήνα }");
  Drawn drawn;
  DrawNamedOrNot(drawn, file, true);
  EXPECT_TRUE(MatchesGoldenPicture(*drawn.image, "picture/named_greek"));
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
  const auto labels = std::make_unique<VertexNameLabels>(file.names, file.vertexCount, kNotice);
  Drawn drawn;
  drawn.graphics->Start("");
  static WalkState state;
  BeginWalk(state, file.graph, 1);
  DrawWalkState(*drawn.graphics, file.vertexCount, file.graph, state, 0, 4, labels.get());
  std::string texts;
  for (int i = 0; i < drawn.graphics->TextCount(); ++i)
    texts += KeptText(drawn.graphics->Text(i)) + " ";
  EXPECT_EQ(texts, "1 2 3 a b c 0/4 ");
}

}  // namespace
