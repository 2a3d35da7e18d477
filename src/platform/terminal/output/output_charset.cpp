#include "platform/terminal/output/output_charset.h"

#include <langinfo.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <iterator>
#include <utility>

#include "platform/console/cp866.h"

namespace {

struct StandIn {
  char32_t first;
  char32_t last;
  char ascii;
};

// First matching row wins: the straight box lines come before the range of all
// box drawing.
// clang-format off
constexpr StandIn kStandIns[] = {
    {U'►', U'►', '>'},
    {U'◄', U'◄', '<'},
    {U'▲', U'▲', '^'},
    {U'▼', U'▼', 'v'},
    {U'→', U'→', '>'},
    {U'←', U'←', '<'},
    {U'↑', U'↑', '^'},
    {U'↓', U'↓', 'v'},
    {U'─', U'─', '-'},
    {U'═', U'═', '-'},
    {U'│', U'│', '|'},
    {U'║', U'║', '|'},
    {U'\u2500', U'\u257F', '+'},  // the rest of box drawing: corners, tees, crosses
    {U'\u2580', U'\u259F', '#'},  // blocks and shades ▀ ▄ █ ▌ ▐ ░ ▒ ▓
    {U'■', U'■', '#'},
    {U'\u00A0', U'\u00A0', ' '},  // no-break space
};
// clang-format on

// Ignores case, '-' and '_': "UTF-8", "utf8" and "UTF_8" are one set.
std::string Folded(const char* name) {
  std::string folded;
  for (const char* c = name; *c != '\0'; ++c) {
    if (*c == '-' || *c == '_') continue;
    folded += (*c >= 'a' && *c <= 'z') ? static_cast<char>(*c - 'a' + 'A') : *c;
  }
  return folded;
}

// Names the C/POSIX locale's set goes by, folded.
constexpr const char* kTakenAsUtf8[] = {"", "UTF8", "ANSIX3.41968", "ASCII", "USASCII", "646"};

// Length of the UTF-8 sequence starting at `at` and its character; 0 when the
// bytes there are not UTF-8.
int DecodeUtf8(std::string_view text, std::size_t at, char32_t& c) {
  const auto lead = static_cast<unsigned char>(text[at]);
  int length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() - at < static_cast<std::size_t>(length)) return 0;
  for (int k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(k)]);
    if ((next & 0xC0) != 0x80) return 0;
    c = (c << 6) | (next & 0x3F);
  }
  return length;
}

}  // namespace

char AsciiStandIn(char32_t c) {
  for (const StandIn& row : kStandIns)
    if (c >= row.first && c <= row.last) return row.ascii;
  return '?';
}

bool CharsetTakesUtf8(const char* codeset) {
  if (codeset == nullptr) return true;
  const std::string folded = Folded(codeset);
  return std::any_of(std::begin(kTakenAsUtf8), std::end(kTakenAsUtf8),
                     [&](const char* name) { return folded == name; });
}

OutputCharset::OutputCharset(const char* codeset) : toSet_(iconv_open(codeset, "UTF-8")) {}

OutputCharset::~OutputCharset() {
  if (Usable()) iconv_close(toSet_);
}

std::string_view OutputCharset::Convert(std::string_view utf8) {
  const bool ascii = std::all_of(utf8.begin(), utf8.end(),
                                 [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
  if (ascii) return utf8;
  converted_.clear();
  std::size_t at = 0;
  while (at < utf8.size()) {
    if (static_cast<unsigned char>(utf8[at]) < 0x80) {
      converted_ += utf8[at++];
      continue;
    }
    char32_t c = 0;
    const int length = DecodeUtf8(utf8, at, c);
    if (length == 0) {
      converted_ += '?';
      ++at;
      continue;
    }
    converted_ += Encoded(c);
    at += static_cast<std::size_t>(length);
  }
  return converted_;
}

// iconv runs once per character, the first time it is met; the screen has at
// most 256 different glyphs, so the table stays small.
const std::string& OutputCharset::Encoded(char32_t c) {
  const auto known = encoded_.find(c);
  if (known != encoded_.end()) return known->second;

  std::string utf8;
  AppendUtf8(utf8, c);
  std::string bytes(1, AsciiStandIn(c));
  if (Usable()) {
    char* in = utf8.data();
    std::size_t inLeft = utf8.size();
    char out[16];
    char* outAt = out;
    std::size_t outLeft = sizeof out;
    iconv(toSet_, nullptr, nullptr, nullptr, nullptr);
    const std::size_t result = iconv(toSet_, &in, &inLeft, &outAt, &outLeft);
    // A positive result counts characters iconv replaced on its own: not exact either.
    const bool exact =
        result == 0 && inLeft == 0 &&
        iconv(toSet_, nullptr, nullptr, &outAt, &outLeft) != static_cast<std::size_t>(-1);
    if (exact) bytes.assign(out, static_cast<std::size_t>(outAt - out));
  }
  return encoded_.emplace(c, std::move(bytes)).first->second;
}

std::unique_ptr<OutputCharset> OutputCharsetForLocale() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  if (CharsetTakesUtf8(codeset)) return nullptr;
  auto charset = std::make_unique<OutputCharset>(codeset);
  if (!charset->Usable()) return nullptr;
  return charset;
}
