// The key sequence table, row by row: every sequence a terminal sends for a
// key without a character code, with the key the program must get, written
// in key-name notation. The rows mirror the decoder's table in order.
#include "platform/terminal/input/key_sequences.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/key_names.h"
#include "platform/terminal/decoder_helpers.h"
#include "platform/terminal/input/key_decoder.h"

namespace {

// One table of byte sequences and key names is checked from several sides. Each row is decoded in
// one piece, matched by position against the decoder's own table, and decoded again with the reads
// cut at each byte. Keys are compared as text: Drain names what the decoder gave, and Expected
// puts the row's script through the same naming. A row added to KeySequences() therefore needs a
// row at the same index here, or the mirror test fails.
#define CSI "\x1b["
// Both prefixes are macros because adjacent string literals join at compile time, which a constant
// could not do. SS3 "5P" becomes the four bytes ESC O 5 P.
#define SS3 "\x1bO"

struct SequenceCase {
  // The view takes its length from the literal up to the first zero byte, so a sequence holding a
  // zero byte would need an explicit length. Literals live for the whole program, so the view
  // stays valid.
  std::string_view bytes;
  // This is a key script, not the final text. Expected parses it and names it again, so the
  // comparison does not depend on how the row spells the key.
  const char* keys;
};

// In the function and cursor key rows only one modifier survives, Alt before Ctrl before Shift.
// For CSI 1;6P, 6 - 1 = 5 is Ctrl 4 + Shift 1, and the row expects Ctrl+F1. For 1;8P, 8 - 1 = 7 is
// all three, and it expects Alt+F1. Shift alone is kept for F1-F12 but dropped for arrows, Home,
// End, Ins, Del and paging keys, so 1;2A is a plain Up. The order of rows matters, because the
// mirror test compares by index.
constexpr SequenceCase kSequenceCases[] = {
    // xterm, VTE, Konsole, kitty legacy mode, Windows Terminal, tmux and screen: plain keys
    {SS3 "P", "<F1>"},
    {SS3 "Q", "<F2>"},
    {SS3 "R", "<F3>"},
    {SS3 "S", "<F4>"},
    {CSI "15~", "<F5>"},
    {CSI "17~", "<F6>"},
    {CSI "18~", "<F7>"},
    {CSI "19~", "<F8>"},
    {CSI "20~", "<F9>"},
    {CSI "21~", "<F10>"},
    {CSI "23~", "<F11>"},
    {CSI "24~", "<F12>"},
    {CSI "A", "<Up>"},
    {CSI "B", "<Down>"},
    {CSI "C", "<Right>"},
    {CSI "D", "<Left>"},
    {SS3 "A", "<Up>"},
    {SS3 "B", "<Down>"},
    {SS3 "C", "<Right>"},
    {SS3 "D", "<Left>"},
    {CSI "H", "<Home>"},
    {CSI "F", "<End>"},
    {SS3 "H", "<Home>"},
    {SS3 "F", "<End>"},
    {CSI "2~", "<Ins>"},
    {CSI "3~", "<Del>"},
    {CSI "5~", "<PgUp>"},
    {CSI "6~", "<PgDn>"},
    {CSI "Z", "<S-Tab>"},
    // The same terminals with modifiers: parameter m = 1 + Shift 1 + Alt 2 + Ctrl 4
    // (Konsole differs for F1-F4 only, below)
    {CSI "1;2P", "<S-F1>"},
    {CSI "1;3P", "<A-F1>"},
    {CSI "1;4P", "<A-F1>"},
    {CSI "1;5P", "<C-F1>"},
    {CSI "1;6P", "<C-F1>"},
    {CSI "1;7P", "<A-F1>"},
    {CSI "1;8P", "<A-F1>"},
    {CSI "1;2Q", "<S-F2>"},
    {CSI "1;3Q", "<A-F2>"},
    {CSI "1;4Q", "<A-F2>"},
    {CSI "1;5Q", "<C-F2>"},
    {CSI "1;6Q", "<C-F2>"},
    {CSI "1;7Q", "<A-F2>"},
    {CSI "1;8Q", "<A-F2>"},
    {CSI "1;2R", "<S-F3>"},
    {CSI "1;3R", "<A-F3>"},
    {CSI "1;4R", "<A-F3>"},
    {CSI "1;5R", "<C-F3>"},
    {CSI "1;6R", "<C-F3>"},
    {CSI "1;7R", "<A-F3>"},
    {CSI "1;8R", "<A-F3>"},
    {CSI "1;2S", "<S-F4>"},
    {CSI "1;3S", "<A-F4>"},
    {CSI "1;4S", "<A-F4>"},
    {CSI "1;5S", "<C-F4>"},
    {CSI "1;6S", "<C-F4>"},
    {CSI "1;7S", "<A-F4>"},
    {CSI "1;8S", "<A-F4>"},
    {CSI "15;2~", "<S-F5>"},
    {CSI "15;3~", "<A-F5>"},
    {CSI "15;4~", "<A-F5>"},
    {CSI "15;5~", "<C-F5>"},
    {CSI "15;6~", "<C-F5>"},
    {CSI "15;7~", "<A-F5>"},
    {CSI "15;8~", "<A-F5>"},
    {CSI "17;2~", "<S-F6>"},
    {CSI "17;3~", "<A-F6>"},
    {CSI "17;4~", "<A-F6>"},
    {CSI "17;5~", "<C-F6>"},
    {CSI "17;6~", "<C-F6>"},
    {CSI "17;7~", "<A-F6>"},
    {CSI "17;8~", "<A-F6>"},
    {CSI "18;2~", "<S-F7>"},
    {CSI "18;3~", "<A-F7>"},
    {CSI "18;4~", "<A-F7>"},
    {CSI "18;5~", "<C-F7>"},
    {CSI "18;6~", "<C-F7>"},
    {CSI "18;7~", "<A-F7>"},
    {CSI "18;8~", "<A-F7>"},
    {CSI "19;2~", "<S-F8>"},
    {CSI "19;3~", "<A-F8>"},
    {CSI "19;4~", "<A-F8>"},
    {CSI "19;5~", "<C-F8>"},
    {CSI "19;6~", "<C-F8>"},
    {CSI "19;7~", "<A-F8>"},
    {CSI "19;8~", "<A-F8>"},
    {CSI "20;2~", "<S-F9>"},
    {CSI "20;3~", "<A-F9>"},
    {CSI "20;4~", "<A-F9>"},
    {CSI "20;5~", "<C-F9>"},
    {CSI "20;6~", "<C-F9>"},
    {CSI "20;7~", "<A-F9>"},
    {CSI "20;8~", "<A-F9>"},
    {CSI "21;2~", "<S-F10>"},
    {CSI "21;3~", "<A-F10>"},
    {CSI "21;4~", "<A-F10>"},
    {CSI "21;5~", "<C-F10>"},
    {CSI "21;6~", "<C-F10>"},
    {CSI "21;7~", "<A-F10>"},
    {CSI "21;8~", "<A-F10>"},
    {CSI "23;2~", "<S-F11>"},
    {CSI "23;3~", "<A-F11>"},
    {CSI "23;4~", "<A-F11>"},
    {CSI "23;5~", "<C-F11>"},
    {CSI "23;6~", "<C-F11>"},
    {CSI "23;7~", "<A-F11>"},
    {CSI "23;8~", "<A-F11>"},
    {CSI "24;2~", "<S-F12>"},
    {CSI "24;3~", "<A-F12>"},
    {CSI "24;4~", "<A-F12>"},
    {CSI "24;5~", "<C-F12>"},
    {CSI "24;6~", "<C-F12>"},
    {CSI "24;7~", "<A-F12>"},
    {CSI "24;8~", "<A-F12>"},
    {CSI "1;2A", "<Up>"},
    {CSI "1;3A", "<A-Up>"},
    {CSI "1;4A", "<A-Up>"},
    {CSI "1;5A", "<C-Up>"},
    {CSI "1;6A", "<C-Up>"},
    {CSI "1;7A", "<A-Up>"},
    {CSI "1;8A", "<A-Up>"},
    {CSI "1;2B", "<Down>"},
    {CSI "1;3B", "<A-Down>"},
    {CSI "1;4B", "<A-Down>"},
    {CSI "1;5B", "<C-Down>"},
    {CSI "1;6B", "<C-Down>"},
    {CSI "1;7B", "<A-Down>"},
    {CSI "1;8B", "<A-Down>"},
    {CSI "1;2C", "<Right>"},
    {CSI "1;3C", "<A-Right>"},
    {CSI "1;4C", "<A-Right>"},
    {CSI "1;5C", "<C-Right>"},
    {CSI "1;6C", "<C-Right>"},
    {CSI "1;7C", "<A-Right>"},
    {CSI "1;8C", "<A-Right>"},
    {CSI "1;2D", "<Left>"},
    {CSI "1;3D", "<A-Left>"},
    {CSI "1;4D", "<A-Left>"},
    {CSI "1;5D", "<C-Left>"},
    {CSI "1;6D", "<C-Left>"},
    {CSI "1;7D", "<A-Left>"},
    {CSI "1;8D", "<A-Left>"},
    {CSI "1;2H", "<Home>"},
    {CSI "1;3H", "<A-Home>"},
    {CSI "1;4H", "<A-Home>"},
    {CSI "1;5H", "<C-Home>"},
    {CSI "1;6H", "<C-Home>"},
    {CSI "1;7H", "<A-Home>"},
    {CSI "1;8H", "<A-Home>"},
    {CSI "1;2F", "<End>"},
    {CSI "1;3F", "<A-End>"},
    {CSI "1;4F", "<A-End>"},
    {CSI "1;5F", "<C-End>"},
    {CSI "1;6F", "<C-End>"},
    {CSI "1;7F", "<A-End>"},
    {CSI "1;8F", "<A-End>"},
    {CSI "2;2~", "<Ins>"},
    {CSI "2;3~", "<A-Ins>"},
    {CSI "2;4~", "<A-Ins>"},
    {CSI "2;5~", "<C-Ins>"},
    {CSI "2;6~", "<C-Ins>"},
    {CSI "2;7~", "<A-Ins>"},
    {CSI "2;8~", "<A-Ins>"},
    {CSI "3;2~", "<Del>"},
    {CSI "3;3~", "<A-Del>"},
    {CSI "3;4~", "<A-Del>"},
    {CSI "3;5~", "<C-Del>"},
    {CSI "3;6~", "<C-Del>"},
    {CSI "3;7~", "<A-Del>"},
    {CSI "3;8~", "<A-Del>"},
    {CSI "5;2~", "<PgUp>"},
    {CSI "5;3~", "<A-PgUp>"},
    {CSI "5;4~", "<A-PgUp>"},
    {CSI "5;5~", "<C-PgUp>"},
    {CSI "5;6~", "<C-PgUp>"},
    {CSI "5;7~", "<A-PgUp>"},
    {CSI "5;8~", "<A-PgUp>"},
    {CSI "6;2~", "<PgDn>"},
    {CSI "6;3~", "<A-PgDn>"},
    {CSI "6;4~", "<A-PgDn>"},
    {CSI "6;5~", "<C-PgDn>"},
    {CSI "6;6~", "<C-PgDn>"},
    {CSI "6;7~", "<A-PgDn>"},
    {CSI "6;8~", "<A-PgDn>"},
    // Konsole: F1-F4 with modifiers put m after SS3
    {SS3 "2P", "<S-F1>"},
    {SS3 "3P", "<A-F1>"},
    {SS3 "4P", "<A-F1>"},
    {SS3 "5P", "<C-F1>"},
    {SS3 "6P", "<C-F1>"},
    {SS3 "7P", "<A-F1>"},
    {SS3 "8P", "<A-F1>"},
    {SS3 "2Q", "<S-F2>"},
    {SS3 "3Q", "<A-F2>"},
    {SS3 "4Q", "<A-F2>"},
    {SS3 "5Q", "<C-F2>"},
    {SS3 "6Q", "<C-F2>"},
    {SS3 "7Q", "<A-F2>"},
    {SS3 "8Q", "<A-F2>"},
    {SS3 "2R", "<S-F3>"},
    {SS3 "3R", "<A-F3>"},
    {SS3 "4R", "<A-F3>"},
    {SS3 "5R", "<C-F3>"},
    {SS3 "6R", "<C-F3>"},
    {SS3 "7R", "<A-F3>"},
    {SS3 "8R", "<A-F3>"},
    {SS3 "2S", "<S-F4>"},
    {SS3 "3S", "<A-F4>"},
    {SS3 "4S", "<A-F4>"},
    {SS3 "5S", "<C-F4>"},
    {SS3 "6S", "<C-F4>"},
    {SS3 "7S", "<A-F4>"},
    {SS3 "8S", "<A-F4>"},
    // tmux, screen and the Linux console: Home and End
    {CSI "1~", "<Home>"},
    {CSI "4~", "<End>"},
    // rxvt-unicode, also old xterm and PuTTY: F1-F4
    {CSI "11~", "<F1>"},
    {CSI "12~", "<F2>"},
    {CSI "13~", "<F3>"},
    {CSI "14~", "<F4>"},
    // rxvt-unicode: the final byte carries the modifier: ~ none, $ Shift, ^ Ctrl, @ Ctrl+Shift.
    // Shift+F1-F10 are the shared rows below; Shift+F1/F2 (and with Ctrl) look like F11/F12 and
    // are read so. Alt is ESC in front.
    {CSI "7~", "<Home>"},
    {CSI "8~", "<End>"},
    {CSI "23$", "<S-F11>"},
    {CSI "24$", "<S-F12>"},
    {CSI "11^", "<C-F1>"},
    {CSI "12^", "<C-F2>"},
    {CSI "13^", "<C-F3>"},
    {CSI "14^", "<C-F4>"},
    {CSI "15^", "<C-F5>"},
    {CSI "17^", "<C-F6>"},
    {CSI "18^", "<C-F7>"},
    {CSI "19^", "<C-F8>"},
    {CSI "20^", "<C-F9>"},
    {CSI "21^", "<C-F10>"},
    {CSI "23^", "<C-F11>"},
    {CSI "24^", "<C-F12>"},
    {CSI "25^", "<C-F3>"},
    {CSI "26^", "<C-F4>"},
    {CSI "28^", "<C-F5>"},
    {CSI "29^", "<C-F6>"},
    {CSI "31^", "<C-F7>"},
    {CSI "32^", "<C-F8>"},
    {CSI "33^", "<C-F9>"},
    {CSI "34^", "<C-F10>"},
    {CSI "23@", "<C-F11>"},
    {CSI "24@", "<C-F12>"},
    {CSI "2$", "<Ins>"},
    {CSI "3$", "<Del>"},
    {CSI "5$", "<PgUp>"},
    {CSI "6$", "<PgDn>"},
    {CSI "7$", "<Home>"},
    {CSI "8$", "<End>"},
    {CSI "2^", "<C-Ins>"},
    {CSI "3^", "<C-Del>"},
    {CSI "5^", "<C-PgUp>"},
    {CSI "6^", "<C-PgDn>"},
    {CSI "7^", "<C-Home>"},
    {CSI "8^", "<C-End>"},
    {CSI "2@", "<C-Ins>"},
    {CSI "3@", "<C-Del>"},
    {CSI "5@", "<C-PgUp>"},
    {CSI "6@", "<C-PgDn>"},
    {CSI "7@", "<C-Home>"},
    {CSI "8@", "<C-End>"},
    {CSI "a", "<Up>"},
    {CSI "b", "<Down>"},
    {CSI "c", "<Right>"},
    {CSI "d", "<Left>"},
    {SS3 "a", "<C-Up>"},
    {SS3 "b", "<C-Down>"},
    {SS3 "c", "<C-Right>"},
    {SS3 "d", "<C-Left>"},
    // rxvt-unicode and the Linux console: Shift+F3-F10 (Shift+F1/F2 are F11/F12's rows)
    {CSI "25~", "<S-F3>"},
    {CSI "26~", "<S-F4>"},
    {CSI "28~", "<S-F5>"},
    {CSI "29~", "<S-F6>"},
    {CSI "31~", "<S-F7>"},
    {CSI "32~", "<S-F8>"},
    {CSI "33~", "<S-F9>"},
    {CSI "34~", "<S-F10>"},
    // Linux console: F1-F5
    {CSI "[A", "<F1>"},
    {CSI "[B", "<F2>"},
    {CSI "[C", "<F3>"},
    {CSI "[D", "<F4>"},
    {CSI "[E", "<F5>"},
    // kitty legacy mode: chords with no legacy form as CSI code;m u
    {CSI "9;2u", "<S-Tab>"},
    {CSI "9;3u", "<A-Tab>"},
    {CSI "9;4u", "<A-Tab>"},
    {CSI "9;5u", "<C-Tab>"},
    {CSI "9;6u", "<C-Tab>"},
    {CSI "9;7u", "<A-Tab>"},
    {CSI "9;8u", "<A-Tab>"},
    {CSI "13;2u", "<Enter>"},
    {CSI "13;3u", "<A-Enter>"},
    {CSI "13;4u", "<A-Enter>"},
    {CSI "13;5u", "<LF>"},
    {CSI "13;6u", "<LF>"},
    {CSI "13;7u", "<A-Enter>"},
    {CSI "13;8u", "<A-Enter>"},
    {CSI "127;2u", "<BS>"},
    {CSI "127;3u", "<A-BS>"},
    {CSI "127;4u", "<A-BS>"},
    {CSI "127;5u", "<BS>"},
    {CSI "127;6u", "<BS>"},
    {CSI "127;7u", "<A-BS>"},
    {CSI "127;8u", "<A-BS>"},
    // Old xterm: F1, F2 and F4 without parameters (not CSI R: it looks like a cursor report)
    {CSI "P", "<F1>"},
    {CSI "Q", "<F2>"},
    {CSI "S", "<F4>"},
    // ESC before a control key. ESC TAB is the Linux console's back-tab; Alt+Tab never reaches us.
    {"\x1b\t", "<S-Tab>"},
    {"\x1b\r", "<A-Enter>"},
    {"\x1b\x7f", "<A-BS>"},
};

#undef CSI
#undef SS3

// Decode makes a new decoder for each row, so a row that leaves bytes pending cannot spoil the
// next. Its late Tick also ends whatever the sequence left open, so an incomplete match shows up
// as a missing or different key.
TEST(KeySequenceTable, EverySequenceGivesItsKey) {
  // EXPECT lets the loop go on after a mismatch, so one run reports all the wrong rows.
  // PrintToString makes the ESC byte readable in the message.
  for (const SequenceCase& row : kSequenceCases)
    EXPECT_EQ(Decode(row.bytes), Expected(row.keys))
        << testing::PrintToString(std::string(row.bytes));
}

// This ties the two tables together: a decoder row without a test row would otherwise go
// unnoticed. Only the bytes are compared here, since the keys are already checked by decoding.
TEST(KeySequenceTable, TestRowsMirrorTheDecoderRows) {
  const auto table = KeySequences();
  // The sizes must be asserted, not just expected, because the loop below uses one index for both
  // tables and would run past the end of the shorter test table.
  ASSERT_EQ(table.size(), std::size(kSequenceCases));
  for (std::size_t i = 0; i < table.size(); ++i)
    EXPECT_EQ(table[i].bytes, kSequenceCases[i].bytes) << "row " << i;
}

// Two rows with the same bytes could ask for different keys, and only one could win. The mirror
// test carries the result over to the rows in this file.
TEST(KeySequenceTable, NoSequenceAppearsTwice) {
  // Views are ordered by content, not address, so equal bytes from two separate literals collide.
  // The second insert then reports false, and the message names the repeated sequence.
  std::set<std::string_view> seen;
  for (const KeySequence& row : KeySequences())
    EXPECT_TRUE(seen.insert(row.bytes).second) << testing::PrintToString(std::string(row.bytes));
}

// However the reads cut a sequence, and with gaps shorter than the timeout,
// the key is the same and nothing of it leaks around the keys next to it.
TEST(KeySequenceTable, SplitAtEveryByteGivesTheSameKey) {
  for (const SequenceCase& row : kSequenceCases) {
    // The letters on both sides act as guards. A byte leaking out of the sequence would appear
    // between them, and a decoder that read too far would swallow the b.
    const std::string expected = "a" + Expected(row.keys) + "b";
    const std::string bytes = "a" + std::string(row.bytes) + "b";
    // The cut runs from 1 to size - 1, so neither piece is empty. For CSI A the text is a ESC [ A
    // b, five bytes with cuts 1 to 4, and cut 2 leaves a lone ESC at the end of the first read,
    // the hardest case.
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
      KeyDecoder decoder(50);
      decoder.Feed(std::string_view(bytes).substr(0, cut), 0);
      // 49 is the last millisecond before the timeout of 50. At 50 a waiting ESC would be given
      // out as the Esc key and the rest would no longer join it.
      decoder.Feed(std::string_view(bytes).substr(cut), 49);
      decoder.Tick(1000);
      EXPECT_EQ(Drain(decoder), expected) << testing::PrintToString(bytes) << " cut at " << cut;
    }
    // A fresh decoder with the same timeout takes the second way of cutting, so nothing remains
    // from the two-piece runs.
    KeyDecoder decoder(50);
    uint64_t now = 0;
    // Each gap of 40 is under the timeout, but their sum is not. For CSI 15;2~ the ESC arrives at
    // 80 and the ~ at 320, so this passes only if the wait is counted from the latest byte and not
    // from the ESC. The view points at the loop variable, so Feed must take what it needs before
    // it returns.
    for (const char byte : bytes) decoder.Feed(std::string_view(&byte, 1), now += 40);
    decoder.Tick(now + 1000);
    EXPECT_EQ(Drain(decoder), expected) << testing::PrintToString(bytes) << " byte by byte";
  }
}

// An ESC in front overrides the modifier that the sequence itself carries: CSI 2^ alone is
// Ctrl+Ins, but with ESC it is Alt+Ins, and CSI Z turns from Shift+Tab into Alt+Tab. The rows
// sample the different forms, with CSI, SS3, parameters, rxvt-unicode endings and the console's
// double bracket. ESC TAB is not among them, since another ESC before it gives a separate Esc key.
TEST(KeySequenceTable, EscInFrontAddsAlt) {
  const SequenceCase cases[] = {
      {"\x1b\x1b[A", "<A-Up>"},      {"\x1b\x1bOA", "<A-Up>"},    {"\x1b\x1bOP", "<A-F1>"},
      {"\x1b\x1b[15;5~", "<A-F5>"},  {"\x1b\x1b[2^", "<A-Ins>"},  {"\x1b\x1b[Z", "<A-Tab>"},
      {"\x1b\x1bOa", "<A-Up>"},      {"\x1b\x1b[[E", "<A-F5>"},   {"\x1b\x1b[3~", "<A-Del>"},
      {"\x1b\x1b[1;2H", "<A-Home>"}, {"\x1b\x1b[24~", "<A-F12>"}, {"\x1b\x1b[6;5~", "<A-PgDn>"},
  };
  for (const SequenceCase& row : cases)
    EXPECT_EQ(Decode(row.bytes), Expected(row.keys))
        << testing::PrintToString(std::string(row.bytes));
}

}  // namespace
