#include "platform/console/message_catalogue.h"

#include <cstring>

#include "platform/console/cp866.h"

namespace {

// The Russian texts in code page 866, converted once at compile time.
struct RussianScreenTexts {
  char bytes[kTextCount][kTranslationLimit]{};
  std::size_t lengths[kTextCount]{};
};

// UTF-8 into code page 866 bytes at `out`; the count of bytes, or -1 when a
// character is broken or has no glyph there. The Russian texts go through it
// at compile time, a catalogue's when it is read.
constexpr int ConvertUtf8(std::string_view utf8, char* out) {
  int length = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t c = lead;
    std::size_t extra = 0;
    if ((lead & 0xE0) == 0xC0) {
      c = lead & 0x1F;
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      c = lead & 0x0F;
      extra = 2;
    } else if (lead >= 0x80) {
      return -1;  // a stray continuation byte, or four bytes: outside the code page anyway
    }
    if (i + extra >= utf8.size()) return -1;  // cut short
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) return -1;
      c = (c << 6) | (next & 0x3F);
    }
    i += 1 + extra;
    // Line ends part a text's lines; other control codes would act on the console.
    const int code = c == U'\n' ? '\n' : (c < 0x20 || c == 0x7F ? -1 : Cp866FromUnicode(c));
    if (code < 0) return -1;
    out[length++] = static_cast<char>(code);
  }
  return length;
}

consteval RussianScreenTexts ConvertRussian() {
  RussianScreenTexts texts;
  for (int id = 0; id < kTextCount; ++id) {
    const int length = ConvertUtf8(kRussianTexts[id], texts.bytes[id]);
    if (length < 0) throw "a Russian text holds a character outside code page 866";
    texts.lengths[id] = static_cast<std::size_t>(length);
  }
  return texts;
}

constexpr RussianScreenTexts kRussianScreen = ConvertRussian();

struct Translations {
  char screen[kTextCount][kTranslationLimit];
  char notice[kTextCount][kTranslationLimit];
  std::size_t screenLengths[kTextCount];
  std::size_t noticeLengths[kTextCount];
  bool taken[kTextCount];
};

Translations translations{};

int Index(TextId id) {
  return static_cast<int>(id);
}

}  // namespace

int Cp866FromUtf8(std::string_view utf8, char* out) {
  return ConvertUtf8(utf8, out);
}

std::string_view ScreenText(TextId id) {
  const int i = Index(id);
  if (translations.taken[i]) return {translations.screen[i], translations.screenLengths[i]};
  return {kRussianScreen.bytes[i], kRussianScreen.lengths[i]};
}

std::string_view NoticeText(TextId id) {
  const int i = Index(id);
  if (translations.taken[i]) return {translations.notice[i], translations.noticeLengths[i]};
  return kRussianTexts[i];
}

bool SetTranslation(TextId id, std::string_view utf8) {
  const int i = Index(id);
  if (utf8.size() > kTranslationLimit) return false;
  char screen[kTranslationLimit];
  const int length = Cp866FromUtf8(utf8, screen);
  if (length < 0) return false;
  std::memcpy(translations.screen[i], screen, static_cast<std::size_t>(length));
  translations.screenLengths[i] = static_cast<std::size_t>(length);
  std::memcpy(translations.notice[i], utf8.data(), utf8.size());
  translations.noticeLengths[i] = utf8.size();
  translations.taken[i] = true;
  return true;
}

void DropTranslation(TextId id) {
  translations.taken[Index(id)] = false;
}

void DropAllTranslations() {
  for (bool& taken : translations.taken) taken = false;
}

bool IsTranslated(TextId id) {
  return translations.taken[Index(id)];
}
