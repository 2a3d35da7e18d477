#include "dialogue/dialogue_texts.h"

const DialogueTexts& RussianTexts() {
  static const DialogueTexts russian;
  return russian;
}
