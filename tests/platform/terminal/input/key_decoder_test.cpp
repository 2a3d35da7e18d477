// The key decoder's rules beyond the sequence table: character keys, Alt,
// the Esc timeout, what is dropped, where replies go, and its bounds.
#include "platform/terminal/input/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/key_names.h"
#include "platform/terminal/decoder_helpers.h"

namespace {

#define ESC "\x1b"

struct Case {
  std::string_view bytes;
  const char* keys;
};

std::vector<TerminalReply> DrainReplies(KeyDecoder& decoder) {
  std::vector<TerminalReply> replies;
  while (decoder.HasReply()) replies.push_back(decoder.PopReply());
  return replies;
}

void ExpectCases(std::initializer_list<Case> cases) {
  for (const Case& row : cases)
    EXPECT_EQ(Decode(row.bytes), Expected(row.keys))
        << testing::PrintToString(std::string(row.bytes));
}

TEST(KeyDecoder, CharacterKeys) {
  ExpectCases({
      {"\r", "<Enter>"},
      {"\n", "<LF>"},  // Windows Terminal's Ctrl+Enter
      {"\t", "<Tab>"},
      {"\x7f", "<BS>"},
      {"\x08", "<BS>"},
      {"\x01\x03\x13\x1a", "<C-a><C-c><C-s><C-z>"},
      {std::string_view("\0", 1), "<C-Space>"},  // 0 then 3, like the PC's Ctrl+2
      {"aZ~ {}", "aZ~ {}"},
      {"Привет, ёЁ №", "Привет, ёЁ №"},
      {"╔═╗░\u00a0", "╔═╗░<char:FF>"},
      {"€x😀y", "xy"},  // nothing in the code page: dropped
      {"♪☺►", ""},      // glyphs of control codes: never taken for Enter or Ctrl+A
  });
}

TEST(KeyDecoder, EscBeforeACharacterIsAltOfItsKey) {
  ExpectCases({
      {ESC "a", "<A-a>"},
      {ESC "A", "<A-a>"},  // Alt before Shift
      {"\x1bm\x1bq\x1bz\x1bl", "<A-m><A-q><A-z><A-l>"},
      {ESC "1" ESC "0" ESC "!", "<A-1><A-0><A-1>"},
      {"\x1b-\x1b=\x1b_x", "<A--><A-=>"},      // ESC _ opens a string, which swallows the x
      {"\x1bй\x1bЯ\x1bф", "<A-q><A-z><A-a>"},  // the ЙЦУКЕН positions
      {"\x1bх\x1b;\x1bж", "<scan:1A><scan:27><scan:27>"},
      {"\x1b ", " "},
      {"\x1b€x", "x"},
  });
}

TEST(KeyDecoder, EscBeforeEscOrAControlKey) {
  ExpectCases({
      {"\x1b\x1b", "<Esc><Esc>"},
      {"\x1b\x1b\x1b", "<Esc><Esc><Esc>"},
      {"\x1b\x1bx", "<Esc><A-x>"},
      {"\x1b\x1b[A", "<A-Up>"},  // the second ESC starts a sequence
      {"\x1b\x1b\x1b[A", "<Esc><A-Up>"},
      {"\x1b\x03", "<Esc><C-c>"},  // screen's Esc then Ctrl+C
      {"\x1b\n", "<Esc><LF>"},
      {"\x1b\x1b\t", "<Esc><S-Tab>"},
      {"\x1b\x1b\x7f", "<Esc><A-BS>"},
  });
}

TEST(KeyDecoder, LoneEscOnlyAfterTheTimeout) {
  KeyDecoder decoder(50);
  EXPECT_EQ(decoder.PendingTimeoutMs(0), -1);
  decoder.Feed("\x1b", 100);
  EXPECT_EQ(decoder.PendingTimeoutMs(120), 30);
  decoder.Tick(149);
  EXPECT_FALSE(decoder.HasKey());
  decoder.Tick(150);
  EXPECT_EQ(Drain(decoder), "<Esc>");
  EXPECT_EQ(decoder.PendingTimeoutMs(150), -1);

  // A key within the timeout makes Alt; after it, the Esc stands alone.
  decoder.Feed("\x1b", 200);
  decoder.Feed("x", 249);
  EXPECT_EQ(Drain(decoder), "<A-x>");
  decoder.Feed("\x1b", 300);
  decoder.Feed("x", 350);
  EXPECT_EQ(Drain(decoder), "<Esc>x");
  decoder.Feed("\x1b", 400);
  decoder.Feed("[A", 449);
  EXPECT_EQ(Drain(decoder), "<Up>");
}

TEST(KeyDecoder, TimeoutComesFromTheConstructor) {
  KeyDecoder slow(150);
  slow.Feed("\x1b\x1b", 0);
  slow.Tick(149);
  EXPECT_FALSE(slow.HasKey());
  slow.Tick(150);
  EXPECT_EQ(Drain(slow), "<Esc><Esc>");

  // Zero still keeps bytes of the same millisecond together.
  KeyDecoder eager(0);
  eager.Feed("\x1b", 5);
  eager.Feed("[B", 5);
  eager.Feed("\x1b", 6);
  eager.Tick(7);
  EXPECT_EQ(Drain(eager), "<Down><Esc>");
}

TEST(KeyDecoder, CutOffSequencesAreDroppedAtTheTimeout) {
  for (std::string_view cut :
       {"\x1b[", "\x1b[1;5", "\x1bO", "\x1b[[", "\x1b\x1b[", "\xd0", "\xe2\x94", "\x1bP>|x"}) {
    KeyDecoder decoder(50);
    decoder.Feed(cut, 0);
    decoder.Tick(1000);
    decoder.Feed("A", 1000);
    EXPECT_EQ(Drain(decoder), "A") << testing::PrintToString(std::string(cut));
    EXPECT_FALSE(decoder.HasReply());
  }
}

TEST(KeyDecoder, EscTimeoutFromTheEnvironment) {
  struct EnvCase {
    const char* override;
    const char* sshTty;
    const char* sshConnection;
    uint32_t expected;
  };
  const EnvCase cases[] = {
      {nullptr, nullptr, nullptr, 50},
      {nullptr, "/dev/pts/3", nullptr, 150},
      {nullptr, nullptr, "10.0.0.1 5000 10.0.0.2 22", 150},
      {"80", "/dev/pts/3", nullptr, 80},
      {"300", nullptr, nullptr, 300},
      {"fast", nullptr, nullptr, 50},  // not a number: ignored
      {"99999", nullptr, nullptr, 10000},
  };
  const char* names[] = {"GRAPHROUTE_ESC_TIMEOUT_MS", "SSH_TTY", "SSH_CONNECTION"};
  std::optional<std::string> saved[3];
  for (int i = 0; i < 3; ++i)
    if (const char* value = std::getenv(names[i])) saved[i] = value;
  for (const EnvCase& row : cases) {
    const char* values[] = {row.override, row.sshTty, row.sshConnection};
    for (int i = 0; i < 3; ++i) values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
    EXPECT_EQ(EscTimeoutFromEnvironment(), row.expected) << (row.override ? row.override : "-");
  }
  for (int i = 0; i < 3; ++i)
    saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
}

TEST(KeyDecoder, UnknownAndNonKeySequencesAreDroppedWhole) {
  ExpectCases({
      {"a\x1b[99zb", "ab"},
      {"a\x1b[12;40Rb", "ab"},                  // a cursor report: the program never asks for one
      {"a\x1b[1;9Ab", "ab"},                    // Meta: no PC key
      {"a\x1bOzb", "ab"},                       // unknown SS3
      {"a\x1b[1$5Ab", "ab"},                    // a parameter after an intermediate
      {"a\x1b[Ib\x1b[Oc", "abc"},               // focus reports
      {"\x1b[200~hi\r\x1b[201~", "hi<Enter>"},  // paste markers go, the paste stays
      {"\x1b\x1b[I", "<Esc>"},                  // the Esc before a focus report was pressed
      {"\x1b\x1b[99z", ""},                     // Alt with an unknown key
      {"a\x1b[<0;10;5Mb", "ab"},                // a mouse report
      {"\x1b[1;5\x18" ESC "[A", "<Up>"},        // CAN cancels
      {"\x1bPabc\x1ax", "x"},                   // SUB too
      {"\x1b[1\r", "<Enter>"},                  // another control byte ends the sequence and counts
      {"\x1b[\x1b[A", "<Up>"},                  // ESC starts afresh
      {"\x1b]0;title\x1b[B", "<Down>"},
      {"\x1b[Пx", "Пx"},
  });
}

TEST(KeyDecoder, RepliesGoToTheReplyQueueNeverTheKeys) {
  KeyDecoder decoder(50);
  decoder.Feed(
      "a\x1b[?62;22c"
      "b\x1b[>1;10;0c\x1b[8;25;80t\x1b[?2004;2$y"
      "\x1bP>|XTerm(390)\x1b\\\x1b_Gi=31;OK\x1b\\\x1b]11;rgb:0000/0000/0000\x07"
      "c\x1b[1;5R",
      0);
  decoder.Tick(1000);
  EXPECT_EQ(Drain(decoder), "abc<C-F3>");  // CSI 1;5 R is Ctrl+F3, not a cursor report
  using Kind = TerminalReply::Kind;
  const std::vector<std::pair<Kind, std::string>> expected = {
      {Kind::kDeviceAttributes, "?62;22c"},    {Kind::kDeviceAttributes, ">1;10;0c"},
      {Kind::kWindowReport, "8;25;80t"},       {Kind::kOther, "?2004;2$y"},
      {Kind::kVersion, ">|XTerm(390)"},        {Kind::kImageAck, "Gi=31;OK"},
      {Kind::kOther, "11;rgb:0000/0000/0000"},
  };
  const auto replies = DrainReplies(decoder);
  ASSERT_EQ(replies.size(), expected.size());
  for (std::size_t i = 0; i < replies.size(); ++i) {
    EXPECT_EQ(replies[i].kind, expected[i].first) << i;
    EXPECT_EQ(replies[i].text, expected[i].second) << i;
    EXPECT_FALSE(replies[i].truncated) << i;
  }
}

TEST(KeyDecoder, LateOrSlowRepliesStayReplies) {
  // An Esc pressed just before a reply is still an Esc.
  KeyDecoder decoder(50);
  decoder.Feed("\x1b\x1b[?62c", 0);
  decoder.Feed("\x1b\x1bP>|tmux 3.3a\x1b\\", 10);
  EXPECT_EQ(Drain(decoder), "<Esc><Esc>");
  EXPECT_EQ(DrainReplies(decoder).size(), 2u);

  // A reply cut into reads far apart: once it is plainly a reply it may take
  // longer than the Esc timeout.
  decoder.Feed("\x1b[?6", 100);
  EXPECT_EQ(decoder.PendingTimeoutMs(100), KeyDecoder::kReplyTimeoutMs);
  decoder.Feed("2;2", 300);
  decoder.Feed("2c", 700);
  decoder.Feed("\x1b_Gi", 800);
  decoder.Feed("=1;OK\x1b", 1200);
  decoder.Feed("\\", 1600);
  decoder.Tick(5000);
  EXPECT_EQ(Drain(decoder), "");
  const auto replies = DrainReplies(decoder);
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[0].text, "?62;22c");
  EXPECT_EQ(replies[1].text, "Gi=1;OK");
}

TEST(KeyDecoder, InvalidUtf8IsDroppedAndTheBreakingByteReadAgain) {
  ExpectCases({
      {"\xd0z", "z"},
      {"\xd0\xd0\x9f", "П"},
      {"\xd0\x1b[A", "<Up>"},
      {"\xe2\x94\r", "<Enter>"},
      {"\xc0\xafz", "z"},          // overlong "/"
      {"\xe0\x80\xafx", "x"},      // overlong, three bytes
      {"\xed\xa0\x80y", "y"},      // a surrogate
      {"\xf4\x90\x80\x80z", "z"},  // above U+10FFFF
      {"\xf5\xff\xfe\x80w", "w"},
      {"\xf0\x9f\x98Ж", "Ж"},  // cut short by another character
  });
}

TEST(KeyDecoder, APastedLineWithItsEnterFitsTheQueue) {
  std::string line;  // 126 characters, a third of them two bytes long
  for (int i = 0; i < 126; ++i)
    line += i % 3 == 0 ? std::string("Ж") : std::string(1, static_cast<char>('a' + i % 26));
  KeyDecoder decoder(50);
  decoder.Feed("\x1b[200~" + line + "\r\x1b[201~", 0);
  EXPECT_EQ(Drain(decoder), line + "<Enter>");
}

TEST(KeyDecoder, AFullQueueDropsNewKeys) {
  KeyDecoder decoder(50);
  decoder.Feed(std::string(KeyDecoder::kKeyCapacity, 'a') + "bc", 0);
  std::string keys = Drain(decoder);
  EXPECT_EQ(keys, std::string(KeyDecoder::kKeyCapacity, 'a'));
  decoder.Feed("d", 1);
  decoder.Feed("e", 2);
  decoder.DiscardKeys();
  decoder.Feed("f", 3);
  EXPECT_EQ(Drain(decoder), "f");
}

TEST(KeyDecoder, OverLongSequencesAreBoundedAndDropped) {
  std::string longCsi = "\x1b[";
  for (int i = 0; i < 200; ++i) longCsi += "1;";
  std::string osc = "\x1b]0;" + std::string(100000, 'x');
  for (std::string_view end : {"\x07", "\x1b\\"}) {
    KeyDecoder decoder(50);
    decoder.Feed("a" + longCsi + "5Ab" + osc + std::string(end) + "c", 0);
    decoder.Feed("\x1bP" + std::string(KeyDecoder::kMaxStringBytes + 1, '1') + "\x1b\\d", 1);
    decoder.Tick(1000);
    EXPECT_EQ(Drain(decoder), "abcd");
    EXPECT_FALSE(decoder.HasReply());
  }

  // A device attributes reply longer than the bound still arrives, marked cut.
  KeyDecoder decoder(50);
  decoder.Feed("\x1b[?65;1;2;4;6;7;8;9;15;16;17;18;21;22;28;29cx", 0);
  EXPECT_EQ(Drain(decoder), "x");
  const auto replies = DrainReplies(decoder);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].kind, TerminalReply::Kind::kDeviceAttributes);
  EXPECT_TRUE(replies[0].truncated);
  EXPECT_LE(replies[0].text.size(), KeyDecoder::kMaxCsiBytes);
  EXPECT_EQ(replies[0].text.substr(0, 8), "?65;1;2;");
  EXPECT_EQ(replies[0].text.back(), 'c');
}

#undef ESC

}  // namespace
