#include "platform/console/message_catalogue.h"

#include <cstring>

#include "platform/console/cp866.h"
#include "platform/console/utf8_text.h"

namespace {

// The Russian texts hold only what code page 866 shows, as they always have:
// checked at compile time.
consteval bool RussianInCodePage() {
  for (std::string_view text : kRussianTexts) {
    for (std::size_t i = 0; i < text.size();) {
      const auto lead = static_cast<unsigned char>(text[i]);
      char32_t c = lead;
      std::size_t extra = 0;
      if ((lead & 0xE0) == 0xC0) {
        c = lead & 0x1F;
        extra = 1;
      } else if ((lead & 0xF0) == 0xE0) {
        c = lead & 0x0F;
        extra = 2;
      } else if (lead >= 0x80) {
        return false;
      }
      for (std::size_t k = 1; k <= extra; ++k)
        c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
      i += 1 + extra;
      if (c != U'\n' && (c < 0x20 || Cp866FromUnicode(c) < 0)) return false;
    }
  }
  return true;
}
static_assert(RussianInCodePage(), "a Russian text holds a character outside code page 866");

struct Translations {
  char texts[kTextCount][kTranslationLimit];
  std::size_t lengths[kTextCount];
  bool taken[kTextCount];
};

Translations translations{};

int Index(TextId id) {
  return static_cast<int>(id);
}

TranslationFault::Kind FaultOf(char32_t c) {
  using Kind = TranslationFault::Kind;
  if (c == U'\n') return Kind::kNone;  // line ends part a text's lines
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return Kind::kControl;
  if (TakesOneColumn(c)) return Kind::kNone;
  return TakesTwoColumns(c) ? Kind::kWide : Kind::kNoColumn;
}

}  // namespace

TranslationFault CheckTranslation(std::string_view utf8) {
  if (utf8.size() > kTranslationLimit) return {TranslationFault::Kind::kTooLong, 0};
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t code = 0;
    std::size_t length = 0;
    if (!DecodeUtf8At(utf8, at, code, length))
      return {TranslationFault::Kind::kNotUtf8, static_cast<unsigned char>(utf8[at])};
    if (const TranslationFault::Kind kind = FaultOf(code); kind != TranslationFault::Kind::kNone)
      return {kind, code};
    at += length;
  }
  return {};
}

std::string_view ScreenText(TextId id) {
  const int i = Index(id);
  if (translations.taken[i]) return {translations.texts[i], translations.lengths[i]};
  return kRussianTexts[i];
}

std::string_view NoticeText(TextId id) {
  return ScreenText(id);
}

bool SetTranslation(TextId id, std::string_view utf8) {
  if (CheckTranslation(utf8)) return false;
  const int i = Index(id);
  std::memcpy(translations.texts[i], utf8.data(), utf8.size());
  translations.lengths[i] = utf8.size();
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
