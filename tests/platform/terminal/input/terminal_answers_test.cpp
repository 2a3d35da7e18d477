// The start-up probe without a device: real terminals' answers through the key
// decoder into abilities, and the choices made from abilities and environment.
#include "platform/terminal/input/terminal_answers.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <string>
#include <string_view>

#include "platform/terminal/decoder_helpers.h"
#include "platform/terminal/input/key_decoder.h"
#include "platform/terminal/terminal_choices.h"
#include "support/vterm_screen.h"

namespace {

// The abilities as a line of text, only what differs from knowing nothing.
std::string Describe(const TerminalAbilities& a) {
  // The parts are added in a fixed order, and the expected strings below must follow it. Abilities
  // with nothing set give an empty string, so a case can also state that a reply changed nothing.
  std::string text;
  // The separator goes in front of each part but the first, so the line has no space at either end
  // to upset an exact comparison.
  const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : " ") + part; };
  // Width comes first here, while the window replies give height first: the reply 6;20;10t reads
  // as cell=10x20.
  const auto size = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };
  if (a.answered) add("answered");
  if (a.kittyGraphics) add("kitty");
  if (a.sixel) add("sixel");
  if (!a.version.empty()) add("version=" + a.version);
  // Either side being set is enough to print the pair, so a half-filled size such as 0x20 shows up
  // instead of hiding. The other sizes below follow the same rule.
  if (a.cellWidth != 0 || a.cellHeight != 0) add("cell=" + size(a.cellWidth, a.cellHeight));
  if (a.textWidth != 0 || a.textHeight != 0) add("text=" + size(a.textWidth, a.textHeight));
  if (a.sixelMaxWidth != 0 || a.sixelMaxHeight != 0)
    add("sixelmax=" + size(a.sixelMaxWidth, a.sixelMaxHeight));
  if (a.colourRegisters != 0) add("registers=" + std::to_string(a.colourRegisters));
  // Confirmed and refused are separate flags, because neither being set means the terminal did not
  // settle the question. A colour read back as an index prints "refused 256", and a different
  // 24-bit colour prints nothing.
  if (a.trueColourConfirmed) add("truecolour");
  if (a.directColourRefused) add("refused");
  if (a.indexed256Confirmed) add("256");
  if (a.rgbCapability) add("rgb");
  return text;
}

// Fed whole, or one byte per read (every reply cut at every place); replies applied as they come.
struct Fed {
  TerminalAbilities abilities;
  // Key names of whatever was not a reply, collected once all bytes are in. For a stream of pure
  // replies it must be empty.
  std::string keys;
};

// Runs terminal output through a decoder and folds each finished reply into one set of abilities,
// in order of arrival. All reads carry time 0, so cutting the bytes tests only how the pieces are
// joined, never the timeout.
Fed Feed(std::string_view bytes, bool byteByByte) {
  KeyDecoder decoder(50);
  Fed fed;
  // Empty input makes the whole-piece step 0, but the loop below then never starts, so it cannot
  // spin. The silent terminals in the later tests rely on this and get default abilities.
  const std::size_t step = byteByByte ? 1 : bytes.size();
  for (std::size_t at = 0; at < bytes.size(); at += step) {
    decoder.Feed(bytes.substr(at, step), 0);
    while (decoder.HasReply()) ApplyReply(fed.abilities, decoder.PopReply());
  }
  // The time must run out before the keys are drained, or an Esc at the very end of the bytes
  // would still be waiting and be missing from the result.
  decoder.Tick(1000);
  fed.keys = Drain(decoder);
  return fed;
}

struct ReplyCase {
  const char* name;
  std::string bytes;  // what the terminal sent back, replies in the order asked
  // Written in Describe's form and order. An empty string means that the replies must leave the
  // abilities untouched.
  const char* abilities;
};

// In the first row, 6;20;10t gives the cell, 4;500;800t the text area, ?2;0;1000;1000S the largest
// sixel picture and ?1;0;16S the colour registers. The colour 1:2:3 read back matches the one the
// query sets, hence truecolour, and the 4 in the last reply gives sixel. That last reply also sets
// answered, which the other replies alone never do.
TEST(TerminalProbe, RepliesOfRealTerminalsFillTheAbilities) {
  // A nonzero second number in the S replies means failure, so ?2;1;0S and ?1;3;0S add nothing.
  // The first number of the device attributes is a class and not a feature, so ?4;6c is no sixel.
  // In a reply that was cut, the last number may be only part of one: a 42 cut after its first
  // digit must not pass for a 4.
  const ReplyCase cases[] = {
      {"xterm -ti vt340, TERM=xterm",
       "\x1bP>|XTerm(379)\x1b\\\x1b[6;20;10t\x1b[4;500;800t\x1b[?2;0;1000;1000S\x1b[?1;0;16S"
       "\x1bP1$r0;38:2::1:2:3m\x1b\\\x1bP0+r524742\x1b\\\x1b[?63;1;2;4;6;9;15;16;22;28c",
       "answered sixel version=XTerm(379) cell=10x20 text=800x500 sixelmax=1000x1000 "
       "registers=16 truecolour"},
      {"xterm as a VT420 (no sixel)",
       "\x1bP>|XTerm(379)\x1b\\\x1b[?2;1;0S\x1b[?1;1;0S\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c",
       "answered version=XTerm(379)"},
      {"kitty",
       "\x1b_Gi=31;OK\x1b\\\x1bP>|kitty(0.26.5)\x1b\\\x1b[6;21;10t\x1b[4;525;800t"
       "\x1bP1$r0;38:2:1:2:3m\x1b\\\x1bP1+r524742=382f382f38\x1b\\"
       "\x1bP1+r636f6c6f7273=323536\x1b\\\x1b[?62;c",
       "answered kitty version=kitty(0.26.5) cell=10x21 text=800x525 truecolour 256 rgb"},
      {"kitty refusing the test image still speaks the protocol",
       "\x1b_Gi=31;EINVAL:Zero width/height not allowed\x1b\\\x1b[?62;c", "answered kitty"},
      {"foot",
       "\x1bP>|foot(1.13.1)\x1b\\\x1b[6;18;9t\x1b[?2;0;10000;10000S\x1b[?1;0;1024S"
       "\x1bP1+r524742=38;636f6c6f7273=323536\x1b\\\x1b[?62;4;22c",
       "answered sixel version=foot(1.13.1) cell=9x18 sixelmax=10000x10000 registers=1024 256 "
       "rgb"},
      {"WezTerm",
       "\x1b_Gi=31;OK\x1b\\\x1bP>|WezTerm 20230712-072601-f4abf8fd\x1b\\\x1b[6;16;8t"
       "\x1bP1$r0;38;2;1;2;3m\x1b\\\x1b[?65;4;6;18;22c",
       "answered kitty sixel version=WezTerm 20230712-072601-f4abf8fd cell=8x16 truecolour"},
      {"Konsole 22.12",
       "\x1b_Gi=31;OK\x1b\\\x1bP>|Konsole 22.12.3\x1b\\\x1b[6;18;9t\x1b[4;486;891t"
       "\x1b[?2;0;16384;16384S\x1b[?1;0;256S\x1b[?62;1;4c",
       "answered kitty sixel version=Konsole 22.12.3 cell=9x18 text=891x486 "
       "sixelmax=16384x16384 registers=256"},
      {"mlterm 3.9: the sixel size query fails, the colour reads back as an index",
       "\x1b[6;19;10t\x1b[4;608;1000t\x1b[?1;3;0S\x1b[?1;0;1024S\x1bP1$r0;38;5;16m\x1b\\"
       "\x1bP0+r\x1b\\\x1b[?63;1;2;3;4;6;7;15;18;22;29c",
       "answered sixel cell=10x19 text=1000x608 registers=1024 refused 256"},
      {"xfce4-terminal 1.0.4, VTE 0.70",
       "\x1b[4;576;900t\x1b[?2;1S\x1b[?1;1S\x1bP0$r\x1b\\\x1b[?65;1;9c", "answered text=900x576"},
      {"tmux 3.3a", "\x1bP>|tmux 3.3a\x1b\\\x1b[?1;2c", "answered version=tmux 3.3a"},
      {"VTE: zero pixels, DECRQSS refused", "\x1b[6;0;0t\x1b[4;0;0t\x1bP0$r\x1b\\\x1b[?65;1;9c",
       "answered"},
      {"Linux console", "\x1b[?6c", "answered"},
      {"a palette terminal reads the colour back as an index",
       "\x1bP1$r0;38;5;16m\x1b\\\x1b[?62;1;6c", "answered refused 256"},
      {"colors below 256", "\x1bP1+r636f6c6f7273=38\x1b\\\x1b[?62c", "answered"},
      {"a different 24-bit colour read back is no confirmation",
       "\x1bP1$r0;38;2;1;2;4m\x1b\\\x1b[?62c", "answered"},
      {"VT132 (4 as the class)", "\x1b[?4;6c", "answered"},
      {"Latin-2 (42, not 4)", "\x1b[?62;42c", "answered"},
      {"a DA1 past the decoder's bound, 4 early", "\x1b[?65;4;1;2;6;9;15;16;17;18;21;22;28;29c",
       "answered sixel"},
      {"a DA1 past the decoder's bound, cut inside 42", "\x1b[?62;1;2;6;9;15;16;17;18;21;22;42;28c",
       "answered"},
      {"secondary device attributes are not the sentinel", "\x1b[>41;379;0c", ""},
      {"other terminals' window reports", "\x1b[8;25;80t\x1b[3;0;0t", ""},
  };
  for (const ReplyCase& c : cases) {
    // Both ways of reading must give the same abilities, so a reply that is understood only when
    // it arrives in one read fails in the second round.
    for (const bool byteByByte : {false, true}) {
      const Fed fed = Feed(c.bytes, byteByByte);
      EXPECT_EQ(Describe(fed.abilities), c.abilities) << c.name << (byteByByte ? ", bytewise" : "");
      // Reply bytes such as digits, c or t would be ordinary typed characters if the decoder lost
      // its place, so the keys are checked as well as the abilities.
      EXPECT_EQ(fed.keys, "") << c.name << ": a reply became keys";
    }
  }
}

// Typed during the questions: the keys stay keys, the replies still count.
TEST(TerminalProbe, KeysAmongTheRepliesStayKeys) {
  // The first ESC is a pressed key, because the second one opens the version reply. The x falls
  // between two replies. The final ESC has nothing after it and becomes a key only through the
  // Tick in Feed.
  const Fed fed = Feed("\x1b\x1bP>|XTerm(379)\x1b\\x\x1b[?62;4c\x1b", false);
  EXPECT_EQ(Describe(fed.abilities), "answered sixel version=XTerm(379)");
  EXPECT_EQ(fed.keys, Expected("<Esc>x<Esc>"));
}

TEST(TerminalProbe, QueryAsksEverythingWithDeviceAttributesLast) {
  const std::string query = ProbeQuery("xterm");
  // The order carries meaning in the middle of the list: the colour is set first, then the
  // terminal is asked to report it, then attributes are reset. Asking before setting would read
  // back some other colour, and without the reset the test colour would stay in force.
  const char* parts[] = {
      "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\",
      "\x1b[>0q",
      "\x1b[16t",
      "\x1b[14t",
      "\x1b[?2;1;0S",
      "\x1b[?1;1;0S",
      "\x1b[38;2;1;2;3m",
      "\x1bP$qm\x1b\\",
      "\x1b[0m",
      "\x1bP+q524742;636f6c6f7273\x1b\\",
  };
  // Marks the end of the last part found. Each search starts there, so a part that is present but
  // too early counts as missing. Other bytes between two parts would be allowed here.
  std::size_t at = 0;
  for (const char* part : parts) {
    const std::size_t found = query.find(part, at);
    // The test must stop on a missing part, because the next position would be computed from npos.
    // The message skips the first byte of the part, so no raw ESC reaches the terminal showing the
    // test output.
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << part + 1;
    at = found + std::string_view(part).size();
  }
  // What remains after the last part must be exactly the device attributes request. Terminals
  // answer in order, so its reply shows that the earlier questions have been dealt with, whether
  // or not they were answered.
  EXPECT_EQ(query.substr(at), "\x1b[c") << "the sentinel comes last, once";
  // The first occurrence in the whole query must be this last one. An earlier copy would draw an
  // early reply and end the wait before the other answers are in.
  EXPECT_EQ(query.find("\x1b[c"), at);
}

TEST(TerminalProbe, QueryLeavesOutWhatATerminalWouldShow) {
  struct Case {
    const char* term;
    Multiplexer multiplexer;
    bool kitty;  // the APC query is sent
    bool dcs;    // the DECRQSS and XTGETTCAP questions are sent
  };
  // TERM and the multiplexer are judged separately, and either is enough to leave out the APC
  // query: tmux-256color with no multiplexer loses it, and so does xterm-256color inside tmux.
  // Only the linux row loses the DCS questions too. A missing TERM is treated like an ordinary
  // terminal.
  const Case cases[] = {
      {"xterm-256color", Multiplexer::kNone, true, true},
      {nullptr, Multiplexer::kNone, true, true},
      {"linux", Multiplexer::kNone, false, false},
      {"tmux-256color", Multiplexer::kNone, false, true},  // APC sets tmux's pane title
      {"screen.xterm-256color", Multiplexer::kNone, false, true},
      {"xterm-256color", Multiplexer::kTmux, false, true},  // TERM changed by hand
      {"xterm-256color", Multiplexer::kScreen, false, true},
  };
  for (const Case& c : cases) {
    const std::string query = ProbeQuery(c.term, c.multiplexer);
    const std::string name = c.term != nullptr ? c.term : "(no TERM)";
    // Comparing two truth values checks both directions, so a query that is sent where it should
    // not be fails just like one that is missing.
    EXPECT_EQ(query.find("\x1b_") != std::string::npos, c.kitty) << name;
    EXPECT_EQ(query.find("\x1bP") != std::string::npos, c.dcs) << name;
    EXPECT_TRUE(query.ends_with("\x1b[c")) << name;
  }
}

// A terminal that follows the grammar draws none of it, except that one which
// knows no APC strings (libvterm 0.1, like the Linux console) prints the kitty
// query's body: the reason the probe clears the screen after it. libvterm
// 0.2 and later read APC strings, and show nothing of it either.
TEST(TerminalProbe, QueryPrintsNothingOnAnEmulatorButAnUnknownApcBody) {
  const auto shownText = [](const std::string& query) {
    VtermScreen terminal;
    terminal.Feed(query);
    const EmulatedScreen shown = terminal.Read(ColourMode::kTrueColour);
    std::string text;
    for (int y = 1; y <= kScreenRows; ++y)
      for (int x = 1; x <= kScreenColumns; ++x)
        text += static_cast<char>(shown.screen.At(x, y).glyph);
    return text;
  };
  const std::string apcBody = "Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA";
  const std::string blank(kScreenColumns * kScreenRows, ' ');
  const bool readsApc = VTERM_VERSION_MAJOR > 0 || VTERM_VERSION_MINOR >= 2;
  EXPECT_EQ(shownText(ProbeQuery("xterm")),
            readsApc ? blank : apcBody + blank.substr(apcBody.size()));
  EXPECT_EQ(shownText(ProbeQuery("tmux-256color")), blank);
}

// Abilities of a terminal that sent its device attributes, with the two picture protocols chosen
// by the caller. All other fields keep their defaults.
TerminalAbilities Answered(bool kitty, bool sixel) {
  TerminalAbilities abilities;
  abilities.answered = true;
  abilities.kittyGraphics = kitty;
  abilities.sixel = sixel;
  return abilities;
}

// A known word in the override decides first, even against the answers or the multiplexer. Without
// one, missing device attributes mean cells, whatever else was answered. Screen also gets cells,
// and tmux gets sixel only when it names the feature itself. Outside both, kitty comes before
// sixel and sixel before cells.
TEST(TerminalProbe, PictureModeFromAnswersEnvironmentAndMultiplexer) {
  struct Case {
    const char* name;
    TerminalAbilities abilities;
    const char* graphics;  // GRAPHROUTE_GRAPHICS
    Multiplexer multiplexer;
    // Kept apart from the sixel ability because under tmux the device attributes come from tmux
    // and not from the terminal around it. The rows show that this flag decides there, in both
    // directions.
    bool tmuxSaysSixel;
    PictureMode expected;
  };
  const TerminalAbilities silent;
  const TerminalAbilities plain = Answered(false, false);
  const TerminalAbilities kitty = Answered(true, false);
  const TerminalAbilities sixel = Answered(false, true);
  const TerminalAbilities both = Answered(true, true);
  const Case cases[] = {
      {"kitty first", both, nullptr, Multiplexer::kNone, false, PictureMode::kKitty},
      {"sixel without kitty", sixel, nullptr, Multiplexer::kNone, false, PictureMode::kSixel},
      {"neither", plain, nullptr, Multiplexer::kNone, false, PictureMode::kCells},
      {"no device attributes", silent, nullptr, Multiplexer::kNone, false, PictureMode::kCells},
      {"kitty reply but no sentinel",
       [] {
         // Built in place because Answered sets the answered flag each time, and this row needs a
         // kitty reply without it.
         TerminalAbilities a;
         a.kittyGraphics = true;
         return a;
       }(),
       nullptr, Multiplexer::kNone, false, PictureMode::kCells},
      {"auto", kitty, "auto", Multiplexer::kNone, false, PictureMode::kKitty},
      {"unknown word is auto", sixel, "png", Multiplexer::kNone, false, PictureMode::kSixel},
      {"empty is auto", sixel, "", Multiplexer::kNone, false, PictureMode::kSixel},
      {"off", both, "off", Multiplexer::kNone, false, PictureMode::kOff},
      {"cells", both, "cells", Multiplexer::kNone, false, PictureMode::kCells},
      {"sixel forced", kitty, "sixel", Multiplexer::kNone, false, PictureMode::kSixel},
      {"kitty forced, nothing answered", silent, "kitty", Multiplexer::kNone, false,
       PictureMode::kKitty},
      {"kitty forced in screen", plain, "kitty", Multiplexer::kScreen, false, PictureMode::kKitty},
      {"screen", both, nullptr, Multiplexer::kScreen, true, PictureMode::kCells},
      {"tmux's own DA1 claims sixel", sixel, nullptr, Multiplexer::kTmux, false,
       PictureMode::kCells},
      {"tmux confirms sixel", sixel, nullptr, Multiplexer::kTmux, true, PictureMode::kSixel},
      {"tmux confirms, DA1 silent about it", plain, nullptr, Multiplexer::kTmux, true,
       PictureMode::kSixel},
      {"tmux never passes kitty", kitty, nullptr, Multiplexer::kTmux, false, PictureMode::kCells},
      {"tmux, no answer at all", silent, nullptr, Multiplexer::kTmux, true, PictureMode::kCells},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChoosePictureMode(c.abilities, c.graphics, c.multiplexer, c.tmuxSaysSixel),
              c.expected)
        << c.name;
}

// TMUX and STY count only when they are not empty. The version reply outranks TERM:
// screen-256color with "tmux 3.4" is tmux, while the same TERM with no version is screen. TERM
// must begin with the word, so xscreen is no multiplexer.
TEST(TerminalProbe, MultiplexerFromEnvironmentAndVersion) {
  struct Case {
    const char* tmux;
    const char* sty;
    const char* term;
    // The name the terminal gave in its version reply. It can reveal tmux where the environment
    // does not, and an empty string means that no such reply came.
    const char* version;
    Multiplexer expected;
  };
  const char* socket = "/tmp/tmux-1000/default,4242,0";
  const Case cases[] = {
      {nullptr, nullptr, "xterm-256color", "", Multiplexer::kNone},
      {nullptr, nullptr, nullptr, "XTerm(379)", Multiplexer::kNone},
      {"", "", "xterm", "", Multiplexer::kNone},  // empty is unset
      {socket, nullptr, "tmux-256color", "tmux 3.3a", Multiplexer::kTmux},
      {socket, nullptr, "screen", "", Multiplexer::kTmux},  // tmux's old default TERM
      {nullptr, nullptr, "xterm-256color", "tmux 3.4", Multiplexer::kTmux},  // over ssh
      {nullptr, nullptr, "screen-256color", "tmux 3.4", Multiplexer::kTmux},
      {nullptr, "4242.pts-0.host", "screen.xterm-256color", "", Multiplexer::kScreen},
      {nullptr, "4242.pts-0.host", "xterm", "", Multiplexer::kScreen},
      {nullptr, nullptr, "screen-256color", "", Multiplexer::kScreen},
      {nullptr, nullptr, "xscreen", "", Multiplexer::kNone},
  };
  // The variables may be null, and streaming a null char pointer is undefined, so the message
  // prints a dash for them.
  for (const Case& c : cases)
    EXPECT_EQ(DetectMultiplexer(c.tmux, c.sty, c.term, c.version), c.expected)
        << (c.tmux ? c.tmux : "-") << " " << (c.sty ? c.sty : "-") << " " << (c.term ? c.term : "-")
        << " " << c.version;
}

TEST(TerminalProbe, ColourModeFromAnswersAndEnvironment) {
  struct Case {
    const char* name;
    const char* answers;  // reply bytes
    const char* colours;  // GRAPHROUTE_COLOURS
    const char* term;
    const char* colorterm;
    ColourMode expected;
    Multiplexer multiplexer = Multiplexer::kNone;
  };
  const char* direct = "\x1bP1$r0;38:2::1:2:3m\x1b\\\x1b[?63;4c";
  const char* indexed = "\x1bP1$r0;38;5;16m\x1b\\\x1b[?62c";
  const char* rgb = "\x1bP1+r524742=38\x1b\\\x1b[?62c";
  const char* colors256 = "\x1bP1+r636f6c6f7273=323536\x1b\\\x1b[?62c";
  const char* silent = "";
  const char* mlterm =
      "\x1b[6;19;10t\x1b[4;608;1000t\x1b[?1;3;0S\x1b[?1;0;1024S\x1bP1$r0;38;5;16m\x1b\\"
      "\x1bP0+r\x1b\\\x1b[?63;1;2;3;4;6;7;15;18;22;29c";
  const Case cases[] = {
      // Debian's xterm: TERM=xterm and no COLORTERM, but it reads our colour back.
      {"xterm confirms 24-bit", direct, nullptr, "xterm", nullptr, ColourMode::kTrueColour},
      {"RGB capability", rgb, nullptr, "xterm", nullptr, ColourMode::kTrueColour},
      {"colors#256", colors256, nullptr, "xterm", nullptr, ColourMode::kIndexed256},
      {"colors#256 takes nothing from COLORTERM", colors256, nullptr, "xterm-256color", "truecolor",
       ColourMode::kTrueColour},
      {"read back as an index beats COLORTERM", indexed, nullptr, "xterm", "truecolor",
       ColourMode::kIndexed256},
      // mlterm 3.9 reads 1;2;3 back as index 16 but shows it exactly.
      {"mlterm shows 24-bit whatever it reads back", mlterm, nullptr, "mlterm", nullptr,
       ColourMode::kTrueColour},
      {"mlterm by another TERM of its own", indexed, nullptr, "mlterm-256color", nullptr,
       ColourMode::kTrueColour},
      {"mlterm, nothing asked", silent, nullptr, "mlterm", nullptr, ColourMode::kTrueColour},
      {"a name that only begins like mlterm's", indexed, nullptr, "mltermish", nullptr,
       ColourMode::kIndexed256},
      {"mlterm told to use 16", mlterm, "16", "mlterm", nullptr, ColourMode::kAnsi16},
      // st and zutty read no colour back and set no COLORTERM, but show 24-bit exactly.
      {"st", silent, nullptr, "st", nullptr, ColourMode::kTrueColour},
      {"st as Debian's stterm sets it", silent, nullptr, "st-256color", nullptr,
       ColourMode::kTrueColour},
      {"zutty", silent, nullptr, "zutty", nullptr, ColourMode::kTrueColour},
      {"a name that only begins like st's", silent, nullptr, "stterm", nullptr,
       ColourMode::kAnsi16},
      {"another name that begins so", silent, nullptr, "sterm-256color", nullptr,
       ColourMode::kIndexed256},
      {"zutty told to use 256", silent, "256", "zutty", nullptr, ColourMode::kIndexed256},
      {"nothing confirmed: TERM", silent, nullptr, "xterm-256color", nullptr,
       ColourMode::kIndexed256},
      {"nothing confirmed: COLORTERM", silent, nullptr, "xterm", "24bit", ColourMode::kTrueColour},
      {"nothing confirmed: 16", silent, nullptr, "xterm", nullptr, ColourMode::kAnsi16},
      {"nothing at all", silent, nullptr, nullptr, nullptr, ColourMode::kAnsi16},
      {"override 16", direct, "16", "xterm", "truecolor", ColourMode::kAnsi16},
      {"override 256", direct, "256", "xterm", nullptr, ColourMode::kIndexed256},
      {"override truecolor", silent, "truecolor", "linux", nullptr, ColourMode::kTrueColour},
      {"unknown override is ignored", silent, "lots", "xterm-256color", nullptr,
       ColourMode::kIndexed256},
      // GNU screen answers no colour question; it maps its palette to what the
      // terminal under it shows, so the palette is never worse than the 16 there.
      {"GNU screen: its palette, though TERM=screen names 8", silent, nullptr, "screen", nullptr,
       ColourMode::kIndexed256, Multiplexer::kScreen},
      {"GNU screen over a 256-colour terminal", silent, nullptr, "screen.xterm-256color", nullptr,
       ColourMode::kIndexed256, Multiplexer::kScreen},
      {"GNU screen told to use 16", silent, "16", "screen", nullptr, ColourMode::kAnsi16,
       Multiplexer::kScreen},
      {"tmux keeps TERM's word", silent, nullptr, "screen", nullptr, ColourMode::kAnsi16,
       Multiplexer::kTmux},
  };
  for (const Case& c : cases) {
    const TerminalAbilities abilities = Feed(c.answers, false).abilities;
    EXPECT_EQ(ChooseColourMode(abilities, c.colours, c.term, c.colorterm, c.multiplexer),
              c.expected)
        << c.name;
  }
}

// Konsole takes a resize request by reporting the size asked for while its
// window stays smaller; it is known by its XTVERSION name and never asked.
TEST(TerminalProbe, KonsoleIsNeverAskedToResize) {
  const struct {
    const char* answers;
    bool mayAsk;
  } cases[] = {
      {"\x1bP>|Konsole 22.12.3\x1b\\\x1b[?62;22c", false},
      {"\x1bP>|Konsole\x1b\\\x1b[?62;22c", false},
      {"\x1bP>|XTerm(379)\x1b\\\x1b[?64;1;2;6;9;15;16;17;18;21;22;28;29c", true},
      {"\x1bP>|Konsolette 1.0\x1b\\\x1b[?62c", true},  // only a name that begins alike
      {"\x1b[?62c", true},                             // no name: asked, as always
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MayAskToResize(Feed(c.answers, false).abilities), c.mayAsk) << c.answers;
  }
}

// Sources are tried in order: the reported cell, the text area divided by the cells, the window
// size divided by the cells, then 10 x 20. A source whose result is implausible is passed over for
// the next one, so a bad first answer does not hide a good later one.
TEST(TerminalProbe, CellSizeFromTheBestSourceThereIs) {
  struct Case {
    const char* name;
    const char* answers;
    // The pixel values cover the whole window, not one cell. Zero columns and rows leave nothing
    // to divide by, so the last-resort size is used even when pixels are known.
    int columns, rows, xPixels, yPixels;  // TIOCGWINSZ
    CellPixelSize expected;
  };
  // The text area within a cell of 80 x 25 cells of 10 x 20; on its own it would say 9 x 19.
  const char* both = "\x1b[6;20;10t\x1b[4;490;790t";
  // The cell reply of zero counts as not given, which leaves the text area, 720 wide and 400 high.
  // Over 80 x 25 cells that is 9 x 16. Over 100 x 40 it is 7 x 10, as 7.2 is rounded down.
  const char* textArea = "\x1b[6;0;0t\x1b[4;400;720t";
  // Cells up to 256 pixels a side are believed, and 1 x 1 is too small while 2 x 4 passes. When
  // cell and text area are both given they must agree within one cell: 80 x 10 = 800, so a width
  // of 810 is accepted and 811 is not. After such a clash neither reply is used, and the row falls
  // to the window size, 720 / 80 = 9 by 400 / 25 = 16.
  const Case cases[] = {
      {"16t first", both, 80, 25, 1280, 800, {10, 20}},
      {"14t over the cells", textArea, 80, 25, 1280, 800, {9, 16}},
      {"14t over a larger terminal", textArea, 100, 40, 0, 0, {7, 10}},
      {"winsize pixels", "", 80, 25, 720, 400, {9, 16}},
      {"winsize left at 0 (VTE, Windows Terminal)", "", 80, 25, 0, 0, {10, 20}},
      {"winsize left at 65535", "", 80, 25, 65535, 65535, {10, 20}},
      {"winsize too small to be pixels", "", 80, 25, 80, 25, {10, 20}},
      {"winsize just plausible", "", 80, 25, 160, 100, {2, 4}},
      {"no cells known", textArea, 0, 0, 720, 400, {10, 20}},
      {"nothing", "", 80, 25, 0, 0, {10, 20}},
      // Answers out of reason count as not given.
      {"16t of 65535 x 65535", "\x1b[6;65535;65535t", 80, 25, 0, 0, {10, 20}},
      {"16t of 65535 x 65535, winsize pixels", "\x1b[6;65535;65535t", 80, 25, 720, 400, {9, 16}},
      {"16t too large, 14t plausible", "\x1b[6;20;300t\x1b[4;400;720t", 80, 25, 0, 0, {9, 16}},
      {"14t of 100000 x 100000", "\x1b[4;100000;100000t", 80, 25, 0, 0, {10, 20}},
      {"16t 257 wide", "\x1b[6;20;257t", 80, 25, 0, 0, {10, 20}},
      {"16t 256 x 256, the largest believed", "\x1b[6;256;256t", 80, 25, 0, 0, {256, 256}},
      {"16t and 14t more than a cell apart",
       "\x1b[6;20;10t\x1b[4;500;811t",
       80,
       25,
       720,
       400,
       {9, 16}},
      {"16t and 14t a cell apart", "\x1b[6;20;10t\x1b[4;480;810t", 80, 25, 720, 400, {10, 20}},
      {"winsize of 300 pixels a cell", "", 80, 25, 24000, 500, {10, 20}},
  };
  for (const Case& c : cases) {
    const TerminalAbilities abilities = Feed(c.answers, false).abilities;
    EXPECT_EQ(CellSizeFor(abilities, c.columns, c.rows, c.xPixels, c.yPixels), c.expected)
        << c.name;
  }
}

// The list is split at commas, and blanks or a line end around a word are ignored.
TEST(TerminalProbe, TmuxTermFeaturesNameSixelAsAWord) {
  EXPECT_TRUE(TermFeaturesListSixel("256,RGB,title,sixel\n"));
  EXPECT_TRUE(TermFeaturesListSixel("sixel"));
  EXPECT_TRUE(TermFeaturesListSixel("bpaste, sixel ,title"));
  EXPECT_FALSE(TermFeaturesListSixel("256,RGB,title\n"));
  // A plain substring search would find sixel in both of these words, so this row holds the match
  // to whole entries.
  EXPECT_FALSE(TermFeaturesListSixel("sixels,nosixel"));
  EXPECT_FALSE(TermFeaturesListSixel(""));
}

}  // namespace
