#include "platform/terminal/output/output_charset.h"

#include <langinfo.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <iterator>
#include <utility>

#include "platform/console/cp866.h"
#include "platform/console/utf8_text.h"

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
    std::size_t length = 0;
    if (!DecodeUtf8At(utf8, at, c, length)) {
      converted_ += '?';
      ++at;
      continue;
    }
    converted_ += Encoded(c);
    at += length;
  }
  return converted_;
}

// iconv runs once per character, the first time it is met; the screen's
// characters are the code page's glyphs and one language's letters, so the
// table stays small.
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
