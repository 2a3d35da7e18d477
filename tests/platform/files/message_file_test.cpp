// The .mo reader against catalogues made here byte by byte, in both byte
// orders, and against damaged ones: a damaged catalogue finds nothing, and
// never reads past its bytes.
#include "platform/files/message_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Overwrites four bytes in place, so the string must already reach at + 4. The word 0x950412de
// becomes 95 04 12 DE in big-endian order and DE 12 04 95 in little-endian. Catalogue builds whole
// files with it, and the damage test changes single words of a good one.
void PutWord(std::string& out, std::size_t at, uint32_t word, bool bigEndian) {
  for (int i = 0; i < 4; ++i)
    out[at + i] = static_cast<char>(bigEndian ? word >> (24 - 8 * i) : word >> (8 * i));
}

// A catalogue as msgfmt lays it out: header, the two tables, then the strings.
std::string Catalogue(const Entries& entries, bool bigEndian = false) {
  const std::size_t count = entries.size();
  // The header is seven 4-byte words; those not set below stay zero, the revision at offset 4
  // among them. Each table entry is a length and an offset, 8 bytes, so five entries put the
  // originals at 28, the translations at 68 and the first string at 108.
  const std::size_t originals = 28;
  const std::size_t translations = originals + 8 * count;
  std::string out(translations + 8 * count, '\0');
  PutWord(out, 0, 0x950412de, bigEndian);
  PutWord(out, 8, static_cast<uint32_t>(count), bigEndian);
  PutWord(out, 12, static_cast<uint32_t>(originals), bigEndian);
  PutWord(out, 16, static_cast<uint32_t>(translations), bigEndian);
  for (std::size_t i = 0; i < count; ++i) {
    for (int side = 0; side < 2; ++side) {
      const std::string& text = side == 0 ? entries[i].first : entries[i].second;
      const std::size_t entry = (side == 0 ? originals : translations) + 8 * i;
      PutWord(out, entry, static_cast<uint32_t>(text.size()), bigEndian);
      // The offset is the size before the text is appended, so this must come before the append.
      // The stored length leaves out the closing NUL.
      PutWord(out, entry + 4, static_cast<uint32_t>(out.size()), bigEndian);
      out += text;
      out += '\0';
    }
  }
  return out;
}

// The plural strings need explicit lengths, or they would end at their inner NUL: 8 + 1 + 10 bytes
// make 19, and 4 + 1 + 5 make 10.
const Entries kEntries = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"Выход", "Exit"},
    {"Вход", ""},                                                      // untranslated
    {"ctx\x04Выход", "Leave"},                                         // a context of its own
    {std::string("файл\0файлы", 19), std::string("file\0files", 10)},  // plural forms
};

TEST(MessageFile, FindsTranslationsInBothByteOrders) {
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    MessageFile file;
    ASSERT_TRUE(file.Parse(Catalogue(kEntries, bigEndian)));
    EXPECT_EQ(file.Find("Выход").value_or("-"), "Exit");
    EXPECT_FALSE(file.Find("Вход"));    // an empty translation keeps the original
    EXPECT_FALSE(file.Find(""));        // the header is no text
    EXPECT_FALSE(file.Find("Выход!"));  // absent
    EXPECT_FALSE(file.Find("файл"));    // plural entries are not plain texts
    EXPECT_FALSE(file.Find("ctx"));
  }
}

TEST(MessageFile, ReadsTheCatalogueTheBuildMade) {
  MessageFile file;
  // LOCALE_DIR must be a string literal for the compiler to join it to the path.
  ASSERT_TRUE(file.Read(LOCALE_DIR "/en/LC_MESSAGES/graphroute.mo"));
  EXPECT_EQ(file.Find("Поиск маршрута в графе").value_or("-"), "Route search in a graph");
  EXPECT_FALSE(file.Read(LOCALE_DIR "/xx/LC_MESSAGES/graphroute.mo"));
  EXPECT_FALSE(file.Find("Поиск маршрута в графе"));  // a failed read forgets the last file
}

TEST(MessageFile, RefusesDamagedCatalogues) {
  const std::string good = Catalogue(kEntries);
  struct Damage {
    const char* what;
    std::string bytes;
  };
  std::vector<Damage> damages;
  damages.push_back({"empty", ""});
  damages.push_back({"header cut short", good.substr(0, 19)});
  std::string magic = good;
  magic[0] = 'X';
  damages.push_back({"wrong magic", magic});
  std::string revision = good;
  PutWord(revision, 4, 2u << 16, false);
  damages.push_back({"unknown major revision", revision});
  std::string count = good;
  PutWord(count, 8, 0x10000000, false);
  damages.push_back({"count past the file", count});
  std::string table = good;
  PutWord(table, 16, static_cast<uint32_t>(good.size() - 4), false);
  damages.push_back({"table past the file", table});
  std::string offset = good;
  PutWord(offset, 28 + 8 + 4, static_cast<uint32_t>(good.size() + 100), false);
  damages.push_back({"string past the file", offset});
  std::string length = good;
  PutWord(length, 28 + 8, 0xFFFFFFFF, false);
  damages.push_back({"length past the file", length});
  damages.push_back({"string without its NUL", good.substr(0, good.size() - 1)});
  damages.push_back({"not UTF-8", Catalogue({{"", "Content-Type: text/plain; charset=KOI8-R\n"},
                                             {"Выход", "Exit"}})});
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    MessageFile file;
    EXPECT_FALSE(file.Parse(damage.bytes));
    EXPECT_FALSE(file.Find("Выход"));
  }
}

// A crafted file whose every word past the header reads as an empty string at
// a NUL inside it: only the count's bound stands between a count larger than
// the tables and reads past the file. A count the file has room for in two
// tables is taken; one more is refused, and so is one whose tables alone
// would reach past the end (under the sanitizer, a read past it fails at once).
TEST(MessageFile, TheCountIsBoundByTheFilesSize) {
  constexpr std::size_t kSize = 4096;
  std::string crafted(kSize, '\0');
  PutWord(crafted, 0, 0x950412de, false);
  PutWord(crafted, 12, 20, false);  // both tables right after the header
  PutWord(crafted, 16, 20, false);
  for (std::size_t at = 20; at + 8 <= kSize; at += 8) PutWord(crafted, at + 4, 25, false);
  const struct {
    std::size_t count;
    bool taken;
  } cases[] = {{kSize / 16 - 2, true},
               {kSize / 16 + 1, false},
               {kSize / 8, false},
               {kSize / 2, false},
               {kSize, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    std::string bytes = crafted;
    PutWord(bytes, 8, static_cast<uint32_t>(c.count), false);
    MessageFile file;
    EXPECT_EQ(file.Parse(bytes), c.taken);
  }
}

// Only the header, the empty original's translation, names the charset; it
// must be UTF-8 or ASCII, in any case, ended by a line end, a blank or ';'.
TEST(MessageFile, TheHeadersCharset) {
  const struct {
    const char* header;
    bool taken;
  } cases[] = {
      {"Content-Type: text/plain; charset=UTF-8\n", true},
      {"Content-Type: text/plain; charset=utf-8\n", true},
      {"Content-Type: text/plain; charset=ASCII\n", true},
      {"Content-Type: text/plain; charset=US-ASCII\n", true},
      {"Content-Type: text/plain; charset=UTF-8; format=flowed\n", true},
      {"Content-Type: text/plain; charset=UTF-8 \n", true},
      {"Project-Id-Version: graphroute\n", true},  // no charset named: the reader's own
      {"Content-Type: text/plain; charset=KOI8-R\n", false},
      {"Content-Type: text/plain; charset=UTF-88\n", false},
      {"Content-Type: text/plain; charset=UTF\n", false},
      {"Content-Type: text/plain; charset=\nX-Charset: UTF-8\n", true},  // named as nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    MessageFile file;
    EXPECT_EQ(file.Parse(Catalogue({{"", c.header}, {"Выход", "Exit"}})), c.taken);
    EXPECT_EQ(file.Find("Выход").has_value(), c.taken);
  }
  // A text that merely holds the words is no header.
  MessageFile file;
  EXPECT_TRUE(file.Parse(
      Catalogue({{"", "Content-Type: text/plain; charset=UTF-8\n"}, {"Выход", "charset=KOI8-R"}})));
  EXPECT_EQ(file.Find("Выход").value_or("-"), "charset=KOI8-R");
}

}  // namespace
