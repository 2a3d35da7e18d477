#pragma once
// The platform's words taken from the dialogue's texts, to hand to the
// terminal or the page.

#include "platform/console/platform_words.h"

class DialogueTexts;

// Views into `texts`: good while they live and their translations stay.
PlatformWords PlatformWordsOf(const DialogueTexts& texts);

// The program's own (Russian) words, for a platform whose words are never
// shown (a batch run's screen, always open) or for tests.
const PlatformWords& RussianPlatformWords();
