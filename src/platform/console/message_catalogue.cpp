#include "platform/console/message_catalogue.h"

#include "platform/console/utf8_text.h"

namespace {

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

MessageCatalogue::MessageCatalogue(std::span<const std::string_view> russian)
    : russian_(russian), translations_(russian.size()), taken_(russian.size(), false) {
  // Room for the longest translation up front: a text once handed out stays
  // where it is while others are tried (the fit check), or it is changed.
  for (std::string& text : translations_) text.reserve(kTranslationLimit);
}

std::string_view MessageCatalogue::Text(int index) const {
  const std::size_t i = Index(index);
  return taken_[i] ? std::string_view(translations_[i]) : russian_[i];
}

bool MessageCatalogue::SetTranslation(int index, std::string_view utf8) {
  if (CheckTranslation(utf8)) return false;
  const std::size_t i = Index(index);
  translations_[i].assign(utf8);
  taken_[i] = true;
  return true;
}

void MessageCatalogue::DropTranslation(int index) {
  taken_[Index(index)] = false;
}

void MessageCatalogue::DropAllTranslations() {
  taken_.assign(taken_.size(), false);
}
