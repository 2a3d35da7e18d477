// Text in the built-in font: placement by alignment, ink only, the text list,
// and the font itself (GRAPHROUTE_SAVE_TEST_PICTURES=dir saves it at 4x as font.png).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graphics_fixture.h"
#include "platform/console/cp866.h"
#include "platform/graphics/bitmap_font.h"
#include "platform/graphics/font_glyphs.h"
#include "platform/graphics/text_characters.h"
#include "platform/graphics/text_drawing.h"
#include "support/test_pictures.h"

using namespace std::string_view_literals;

namespace {

TEST_F(GraphicsTest, CentredLabelsSitCentredOnTheirPoint) {
  for (const char* label : {"1", "12", "123", "7", "255", "88"}) {
    graphics.Start("");
    graphics.SetTextAlignment(HorizontalAlign::kCentre, VerticalAlign::kCentre);
    graphics.WriteText(319, 239, label);
    const InkBox box = InkBounds(pixels());
    EXPECT_EQ(box.left + box.right, 2 * 319) << label;
    EXPECT_EQ(box.top + box.bottom, 2 * 239) << label;
    EXPECT_EQ(box.bottom - box.top, 6) << label << ": digits are 7 rows high";
  }
}

TEST_F(GraphicsTest, AlignmentPutsThePointOnTheTextBox) {
  struct Case {
    HorizontalAlign horizontal;
    VerticalAlign vertical;
    int left, top;  // the box of "HH" written at (300, 200)
  };
  const Case cases[] = {
      {HorizontalAlign::kLeft, VerticalAlign::kTop, 300, 200},
      {HorizontalAlign::kCentre, VerticalAlign::kCentre, 292, 196},
      {HorizontalAlign::kRight, VerticalAlign::kBottom, 284, 192},
      {HorizontalAlign::kLeft, VerticalAlign::kBottom, 300, 192},
      {HorizontalAlign::kRight, VerticalAlign::kTop, 284, 200},
  };
  for (const Case& c : cases) {
    graphics.Start("");
    graphics.SetTextAlignment(c.horizontal, c.vertical);
    graphics.WriteText(300, 200, "HH");
    const InkBox box = InkBounds(pixels());
    // 'H' has ink in columns 2..6 and rows 1..7 of its cell.
    EXPECT_EQ(box.left, c.left + 2) << c.left << "," << c.top;
    EXPECT_EQ(box.right, c.left + 8 + 6) << c.left << "," << c.top;
    EXPECT_EQ(box.top, c.top + 1) << c.left << "," << c.top;
    EXPECT_EQ(box.bottom, c.top + 7) << c.left << "," << c.top;
    ASSERT_EQ(graphics.TextCount(), 1);
    EXPECT_EQ(graphics.Text(0).x, c.left + 8) << "the record holds the box's centre";
    EXPECT_EQ(graphics.Text(0).y, c.top + 4);
  }
}

TEST_F(GraphicsTest, OnlyInkIsDrawnInTheDrawingColour) {
  graphics.SetColour(1);
  graphics.SetFillSolid(6);
  graphics.PieSlice(100, 100, 0, 360, 30);
  graphics.SetColour(4);
  graphics.WriteText(96, 96, "0");  // its cell covers 96..103 x 96..103
  for (int row = 0; row < kGlyphSize; ++row) {
    for (int column = 0; column < kGlyphSize; ++column) {
      const bool ink = (GlyphRow('0', row) & (0x80 >> column)) != 0;
      EXPECT_EQ(At(96 + column, 96 + row), ink ? 4 : 6) << column << "," << row;
    }
  }
}

TEST_F(GraphicsTest, TextIsClippedAtTheEdges) {
  graphics.WriteText(100, 100, "8");
  graphics.WriteText(-4, -3, "8");
  graphics.WriteText(636, 476, "8");
  for (int row = 0; row < kGlyphSize; ++row) {
    for (int column = 0; column < kGlyphSize; ++column) {
      const uint8_t whole = At(100 + column, 100 + row);
      if (column >= 4 && row >= 3) {
        EXPECT_EQ(At(column - 4, row - 3), whole) << column << "," << row;
      }
      if (column < 4 && row < 4) {
        EXPECT_EQ(At(636 + column, 476 + row), whole) << column << "," << row;
      }
    }
  }
  graphics.WriteText(-30000, 30000, "far away");  // draws nothing, still recorded
  EXPECT_EQ(graphics.TextCount(), 4);
}

TEST_F(GraphicsTest, TextListKeepsEachTextUpToItsCapacity) {
  graphics.SetColour(20);  // colours are taken modulo 16
  graphics.SetTextAlignment(HorizontalAlign::kCentre, VerticalAlign::kCentre);
  const std::string longText = std::string(kPictureTextLength, '7') + "8";
  graphics.WriteText(45, 60, longText);
  graphics.WriteText(70, 80, "\x01\xff"sv);
  ASSERT_EQ(graphics.TextCount(), 2);
  const PictureText& first = graphics.Text(0);
  EXPECT_EQ(first.x, 45);
  EXPECT_EQ(first.y, 60);
  EXPECT_EQ(first.colour, 4);
  EXPECT_EQ(first.length, kPictureTextLength + 1);
  EXPECT_EQ(KeptText(first), longText.substr(0, kPictureTextLength));
  EXPECT_EQ(graphics.Text(1).length, 2);
  const InkBox before = InkBounds(pixels());
  for (int i = graphics.TextCount(); i < kPictureTextCapacity; ++i) graphics.WriteText(10, 10, "x");
  EXPECT_EQ(graphics.TextCount(), kPictureTextCapacity);
  graphics.WriteText(600, 400, "1");
  EXPECT_EQ(graphics.TextCount(), kPictureTextCapacity) << "past the capacity nothing is recorded";
  EXPECT_GT(InkBounds(pixels()).right, 590) << "but it is still drawn";
  EXPECT_GT(before.right, 70) << "a control and a broken byte show as \"?\"";
  graphics.Start("");
  EXPECT_EQ(graphics.TextCount(), 0);
}

// A text is UTF-8, one cell a character: the letters beyond ASCII the font
// has are drawn, anything else (a script it lacks, a broken byte) as "?".
TEST_F(GraphicsTest, TextBeyondAsciiIsDrawnLetterByLetter) {
  struct Case {
    std::string_view text;
    std::string_view cells;  // per character: 'g' its own glyph, '?' the question mark
  };
  const Case cases[] = {
      {"Zürich", "gggggg"},
      {"Москва", "gggggg"},
      {"Ґрунт і їжа", "ggggggggggg"},
      {"Łódź", "gggg"},
      {"Αθήνα", "ggggg"},
      {"Θεσσαλονίκη", "ggggggggggg"},
      {"ΐΰϊϋ Ώ·", "ggggggg"},
      {"a\xff\xc3"
       "b",
       "g??g"},
      {"中א", "??"},
      {"\xe2\x80", "??"},
  };
  for (const Case& c : cases) {
    const std::size_t characters = c.cells.size();
    EXPECT_EQ(CharacterCount(c.text), characters) << c.text;
    graphics.Start("");
    graphics.WriteText(100, 100, c.text);
    ASSERT_EQ(graphics.TextCount(), 1);
    EXPECT_EQ(graphics.Text(0).length, characters) << c.text;
    EXPECT_EQ(graphics.Text(0).x, 100 + 4 * static_cast<int>(characters)) << c.text;
    std::size_t at = 0;
    for (std::size_t k = 0; k < characters; ++k) {
      const char32_t read = NextCharacter(c.text, at);
      EXPECT_EQ(HasGlyph(read), c.cells[k] == 'g') << c.text << " at " << k;
      const char32_t shown = c.cells[k] == 'g' ? read : U'?';
      for (int row = 0; row < kGlyphSize; ++row)
        for (int column = 0; column < kGlyphSize; ++column) {
          const bool ink = (GlyphRow(shown, row) & (0x80 >> column)) != 0;
          EXPECT_EQ(At(100 + 8 * static_cast<int>(k) + column, 100 + row) != 0, ink)
              << c.text << " at " << k;
        }
    }
  }
}

// The letters beyond ASCII: Latin-1, Latin Extended-A, Cyrillic and Greek all
// there, each with ink, and nothing past them.
TEST(BitmapFont, LettersBeyondAsciiComeFromTheScreenFont) {
  for (char32_t code = 0xA1; code <= 0xFF; ++code)  // the soft hyphen, shown as nothing, has none
    EXPECT_EQ(HasGlyph(code), code != 0xAD) << static_cast<uint32_t>(code);
  auto ink = [](char32_t code) {
    int bits = 0;
    for (int row = 0; row < kGlyphSize; ++row) bits += __builtin_popcount(GlyphRow(code, row));
    return bits;
  };
  for (char32_t code : {U'Ł', U'ő', U'Ž', U'ś', U'ğ', U'Ё', U'Ж', U'я', U'Ґ', U'ґ', U'Ї', U'є',
                        U'ў', U'Ђ', U'џ', U'…'}) {
    EXPECT_TRUE(HasGlyph(code)) << static_cast<uint32_t>(code);
    EXPECT_GT(ink(code), 4) << static_cast<uint32_t>(code);
  }
  // Every Greek letter, capital and small, with tonos and dialytika, and the
  // ano teleia; U+038B, U+038D and U+03A2 are unassigned.
  for (char32_t code = U'Ά'; code <= U'ώ'; ++code) {
    const bool assigned = code != 0x38B && code != 0x38D && code != 0x3A2;
    EXPECT_EQ(HasGlyph(code), assigned) << static_cast<uint32_t>(code);
    if (assigned && code != U'\u0387') {
      EXPECT_GT(ink(code), 4) << static_cast<uint32_t>(code);
    }
  }
  for (char32_t code : {U'΅', U'Ϗ', U'', U'', U'‎', U'�', U''})
    EXPECT_FALSE(HasGlyph(code)) << static_cast<uint32_t>(code);
  // Each made glyph is one of its own: 'ü' is not 'u', 'Ё' not 'Е', 'ά' not 'α'.
  auto rows = [](char32_t code) {
    std::string bits;
    for (int row = 0; row < kGlyphSize; ++row) bits += static_cast<char>(GlyphRow(code, row));
    return bits;
  };
  EXPECT_NE(rows(U'ü'), rows(U'u'));
  EXPECT_NE(rows(U'Ё'), rows(U'Е'));
  EXPECT_NE(rows(U'и'), rows(U'й'));
  const char32_t toned[][2] = {{U'Ά', U'Α'}, {U'Έ', U'Ε'}, {U'Ή', U'Η'}, {U'Ί', U'Ι'},
                               {U'Ό', U'Ο'}, {U'Ύ', U'Υ'}, {U'Ώ', U'Ω'}, {U'ά', U'α'},
                               {U'έ', U'ε'}, {U'ή', U'η'}, {U'ί', U'ι'}, {U'ό', U'ο'},
                               {U'ύ', U'υ'}, {U'ώ', U'ω'}, {U'ϊ', U'ι'}, {U'ΰ', U'ϋ'}};
  for (const auto& pair : toned)
    EXPECT_NE(rows(pair[0]), rows(pair[1])) << static_cast<uint32_t>(pair[0]);
  // Each Greek glyph is its own but θ's, which stands as tall as Θ and, in
  // the fixed font, may be drawn as it.
  std::set<std::string> greek;
  for (char32_t code = U'Ά'; code <= U'ώ'; ++code)
    if (HasGlyph(code) && code != U'θ') {
      EXPECT_TRUE(greek.insert(rows(code)).second) << static_cast<uint32_t>(code);
    }
  // Г, П and Ф are letters, not the box pieces a screen font may draw them with:
  // Г and П have their bar on top, Ф its stem through the top row.
  for (char32_t code : {U'Г', U'П'})
    EXPECT_GE(__builtin_popcount(GlyphRow(code, 0)), 5) << static_cast<uint32_t>(code);
  EXPECT_NE(GlyphRow(U'Ф', 0), 0);
  // Nor are Γ, Π and Ω: a box piece runs to the cell's edges, a letter keeps
  // off them. Γ and Π have a bar on their first row of ink, then Γ one stem
  // and Π two; Ω stands on two feet.
  for (char32_t code = U'Ά'; code <= U'ώ'; ++code)
    for (int row = 0; row < kGlyphSize; ++row)
      EXPECT_EQ(GlyphRow(code, row) & 0x81, 0) << static_cast<uint32_t>(code) << " row " << row;
  for (const auto& [code, stems] : {std::pair{U'Γ', 1}, std::pair{U'Π', 2}}) {
    int row = 0;
    while (row < kGlyphSize && GlyphRow(code, row) == 0) ++row;
    ASSERT_LT(row, kGlyphSize);
    EXPECT_GE(__builtin_popcount(GlyphRow(code, row)), 4) << static_cast<uint32_t>(code);
    for (++row; row < kGlyphSize && GlyphRow(code, row) != 0; ++row)
      EXPECT_EQ(__builtin_popcount(GlyphRow(code, row)), stems) << static_cast<uint32_t>(code);
  }
  int last = kGlyphSize - 1;
  while (GlyphRow(U'Ω', last) == 0) --last;
  EXPECT_GE(__builtin_popcount(GlyphRow(U'Ω', last)), 4) << "Ω's feet";
  EXPECT_EQ(GlyphRow(U'Ω', last) & 0x08, 0) << "Ω's feet apart";
}

// Every glyph differs from every other, and the characters that are easy to
// mistake for each other in a small font differ by more than a pixel or two.
TEST(BitmapFont, GlyphsAreDistinct) {
  std::set<std::string> seen;
  for (int code = 33; code <= 126; ++code) {
    std::string rows;
    for (int row = 0; row < kGlyphSize; ++row)
      rows += static_cast<char>(GlyphRow(static_cast<unsigned char>(code), row));
    EXPECT_NE(rows, std::string(kGlyphSize, '\0')) << static_cast<char>(code) << " has ink";
    EXPECT_TRUE(seen.insert(rows).second) << static_cast<char>(code) << " looks like another glyph";
  }
  auto difference = [](char a, char b) {
    int bits = 0;
    for (int row = 0; row < kGlyphSize; ++row)
      bits += __builtin_popcount(GlyphRow(static_cast<unsigned char>(a), row) ^
                                 GlyphRow(static_cast<unsigned char>(b), row));
    return bits;
  };
  const char* lookAlikes[] = {"0O", "0D", "1l", "1I", "1i", "2Z", "5S", "6b",
                              "8B", "8S", "9g", "9q", "3B", "0Q", "7T"};
  for (const char* pair : lookAlikes) EXPECT_GE(difference(pair[0], pair[1]), 3) << pair;
}

TEST_F(GraphicsTest, FontPicture) {
  // All glyphs in rows of 16, drawn at size 1, then scaled to 4x on a blue ground.
  graphics.SetColour(15);
  for (int code = 32; code <= 126; ++code) {
    const char c = static_cast<char>(code);
    graphics.WriteText((code - 32) % 16 * 10, (code - 32) / 16 * 10, std::string_view(&c, 1));
  }
  auto scaled = BlankImage();
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x) {
      const uint8_t c = At(x / 4, y / 4);
      const int cell = (y / 40) * 16 + x / 40;
      const bool ground = cell < 95 && (x / 4) % 10 < 8 && (y / 4) % 10 < 8;
      scaled->pixels[y][x] = c != 0 ? c : (ground ? 1 : 0);
    }
  EXPECT_EQ(At(0 * 10 + 4, 0 * 10 + 1), 0) << "blank is blank";
  EXPECT_NE(At(1 * 10 + 4, 0 * 10 + 1), 0) << "'!' has its stroke in column 4";
  SaveTestPicture(*scaled, "font");
}

// The letters beyond ASCII as docs/font-letters.png shows them, at 2x in rows
// of 32 on a blue ground: every made glyph but the no-break space has ink, and
// the font's own "…" closes the table.
TEST_F(GraphicsTest, LettersPicture) {
  graphics.SetColour(15);
  std::vector<char32_t> codes;
  for (int i = 0; i < kFontGlyphCount; ++i) codes.push_back(kFontGlyphs[i].code);
  codes.push_back(U'\u2026');
  ASSERT_LE(codes.size(), 32u * 24u);
  int blank = 0;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    std::string text;
    AppendUtf8(text, codes[i]);
    const int left = static_cast<int>(i % 32) * 10, top = static_cast<int>(i / 32) * 10;
    graphics.WriteText(left, top, text);
    bool ink = false;
    for (int y = top; y < top + 8; ++y)
      for (int x = left; x < left + 8; ++x) ink = ink || At(x, y) != 0;
    blank += !ink;
  }
  EXPECT_EQ(blank, 1) << "the no-break space alone is blank";
  auto scaled = BlankImage();
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x) {
      const uint8_t c = At(x / 2, y / 2);
      const auto cell = static_cast<std::size_t>((y / 20) * 32 + x / 20);
      const bool ground = cell < codes.size() && (x / 2) % 10 < 8 && (y / 2) % 10 < 8;
      scaled->pixels[y][x] = c != 0 ? c : (ground ? 1 : 0);
    }
  SaveTestPicture(*scaled, "font-letters");
}

}  // namespace
