// Output for terminals in a character set other than UTF-8: exact bytes where
// the set has the glyph, the ASCII stand-ins where it has not, escape sequences
// and ASCII untouched, and which locale names count as UTF-8.
#include "platform/terminal/output/output_charset.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console/cp866.h"

namespace {

struct StandInCase {
  const char* glyph;  // UTF-8
  char standIn;
};

// One row per line of the documented table, and a few that fall to '?'.
// clang-format off
constexpr StandInCase kStandInCases[] = {
    {"►", '>'}, {"◄", '<'}, {"▲", '^'}, {"▼", 'v'},
    {"→", '>'}, {"←", '<'}, {"↑", '^'}, {"↓", 'v'},
    {"─", '-'}, {"═", '-'},
    {"│", '|'}, {"║", '|'},
    {"┌", '+'}, {"╬", '+'}, {"╡", '+'}, {"╜", '+'}, {"┴", '+'},
    {"░", '#'}, {"▒", '#'}, {"▓", '#'}, {"█", '#'}, {"▄", '#'}, {"▌", '#'}, {"▐", '#'}, {"▀", '#'},
    {"■", '#'},
    {"\u00A0", ' '},
    {"☺", '?'}, {"Ж", '?'}, {"√", '?'}, {"⌂", '?'}, {"↕", '?'},
};
// clang-format on

// ASCII has none of these glyphs, so every one comes out as its stand-in.
TEST(OutputCharset, GlyphsAnAsciiTerminalLacksBecomeTheirStandIns) {
  OutputCharset ascii("ASCII");
  ASSERT_TRUE(ascii.Usable());
  for (const StandInCase& row : kStandInCases) {
    EXPECT_EQ(ascii.Convert(row.glyph), std::string(1, row.standIn)) << row.glyph;
  }
}

// The first screen's glyphs are all in KOI8-R (RFC 1489), the black square
// included; the triangle is not.
TEST(OutputCharset, Koi8rGetsExactBytesWhereItHasTheGlyph) {
  OutputCharset koi8r("KOI8-R");
  ASSERT_TRUE(koi8r.Usable());
  EXPECT_EQ(koi8r.Convert("╔═╗║Поиск"), "\xA5\xA0\xA8\xA1\xF0\xCF\xC9\xD3\xCB");
  EXPECT_EQ(koi8r.Convert("┌─│░▒▓█■"), "\x82\x80\x81\x90\x91\x92\x8D\x94");
  EXPECT_EQ(koi8r.Convert("►◄☺"), "><?");
}

// A CP866 terminal shows every upper-half glyph of the code page as its own
// byte. The PC's pictures for control codes cannot be sent as those codes.
TEST(OutputCharset, Cp866TerminalGetsEveryUpperHalfGlyphAsItsOwnCode) {
  OutputCharset cp866("CP866");
  ASSERT_TRUE(cp866.Usable());
  for (int code = 0x80; code < 0x100; ++code) {
    std::string glyph;
    AppendCp866Glyph(glyph, static_cast<uint8_t>(code));
    EXPECT_EQ(cp866.Convert(glyph), std::string(1, static_cast<char>(code))) << "code " << code;
  }
  EXPECT_EQ(cp866.Convert("\u25BA\u263A\u2302"), ">??");  // codes 0x10, 0x01, 0x7F
}

// A translation's letters go out exactly where the terminal's set has them,
// and as '?' where it has not: German in Latin-1, Ukrainian in KOI8-U.
TEST(OutputCharset, TranslatedLettersWhereTheSetHasThem) {
  const struct {
    const char* set;
    const char* utf8;
    const char* bytes;
  } cases[] = {
      {"ISO-8859-1", "Länge für Schließen",
       "L\xE4nge f\xFCr Schlie\xDF"
       "en"},
      {"ISO-8859-15", "é è à ç €", "\xE9 \xE8 \xE0 \xE7 \xA4"},
      {"KOI8-U", "і ї є ґ", "\xA6 \xA7 \xA4 \xAD"},
      {"KOI8-R", "і ü Пошук", "? ? \xF0\xCF\xDB\xD5\xCB"},
      {"CP866", "ñ í Ё", "? ? \xF0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    OutputCharset charset(c.set);
    ASSERT_TRUE(charset.Usable());
    EXPECT_EQ(charset.Convert(c.utf8), std::string(c.bytes));
  }
}

TEST(OutputCharset, EscapeSequencesAroundGlyphsPassUnchanged) {
  OutputCharset koi8r("KOI8-R");
  EXPECT_EQ(koi8r.Convert("\x1b[0m\x1b[1;1H\x1b[38;2;0;0;0mП\x1b[?25h\a►\x1b[25;80H"),
            "\x1b[0m\x1b[1;1H\x1b[38;2;0;0;0m\xF0\x1b[?25h\a>\x1b[25;80H");
}

// Picture data is all ASCII and large: it must not be copied.
TEST(OutputCharset, AsciiOnlyOutputIsTheSameBuffer) {
  OutputCharset koi8r("KOI8-R");
  const std::string picture = "\x1b_Ga=T,f=100;iVBORw0KGgo=\x1b\\\x1bPq#0;2;0;0;0~~--\x1b\\";
  const std::string_view out = koi8r.Convert(picture);
  EXPECT_EQ(out.data(), picture.data());
  EXPECT_EQ(out.size(), picture.size());
}

TEST(OutputCharset, BytesThatAreNotUtf8BecomeQuestionMarks) {
  OutputCharset koi8r("KOI8-R");
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"a\x80z", "a?z"},          // a continuation byte alone
      {"a\xC0\xAFz", "a??z"},     // an overlong form
      {"П\xD0", "\xF0?"},         // cut short at the end
      {"\xE2\x95z", "??z"},       // cut short before ASCII
      {"\xFF\xFE", "??"},         // never in UTF-8
      {"\xF0\x9F\x98\x80", "?"},  // well-formed, outside every set here
  };
  for (const auto& c : cases) EXPECT_EQ(koi8r.Convert(c.in), c.out) << c.in;
}

TEST(OutputCharset, UnknownSetIsNotUsable) {
  OutputCharset unknown("NO-SUCH-CHARSET-42");
  EXPECT_FALSE(unknown.Usable());
  EXPECT_EQ(unknown.Convert("═П"), "-?");
}

TEST(OutputCharset, LocaleNamesTakenAsUtf8) {
  const struct {
    const char* codeset;
    bool utf8;
  } cases[] = {
      {nullptr, true},          {"", true},         {"UTF-8", true},   {"utf8", true},
      {"ANSI_X3.4-1968", true}, {"US-ASCII", true}, {"KOI8-R", false}, {"CP1251", false},
      {"ISO-8859-5", false},    {"UTF-16", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CharsetTakesUtf8(c.codeset), c.utf8) << (c.codeset ? c.codeset : "null");
}

}  // namespace
