#pragma once
// The dialogue's texts (program_texts.h) in the user's language, as one
// object a run owns and hands to whatever shows them.

#include <string_view>

#include "dialogue/program_texts.h"
#include "platform/console/message_catalogue.h"

static_assert(InCodePage866(kRussianTexts),
              "a Russian text holds a character outside code page 866");

// The dialogue's texts in the user's language: one for each run, handed to
// whatever shows them.
class DialogueTexts : public MessageCatalogue {
 public:
  DialogueTexts() : MessageCatalogue(kRussianTexts) {}

  using MessageCatalogue::DropTranslation;
  using MessageCatalogue::IsTranslated;
  using MessageCatalogue::SetTranslation;
  using MessageCatalogue::Text;
  std::string_view Text(TextId id) const { return Text(static_cast<int>(id)); }
  [[nodiscard]] bool SetTranslation(TextId id, std::string_view utf8) {
    return SetTranslation(static_cast<int>(id), utf8);
  }
  void DropTranslation(TextId id) { DropTranslation(static_cast<int>(id)); }
  bool IsTranslated(TextId id) const { return IsTranslated(static_cast<int>(id)); }
};

// The program's own texts, never translated: for what speaks Russian whatever
// the user reads (a batch run's screen) and for tests.
const DialogueTexts& RussianTexts();
