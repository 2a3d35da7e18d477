#pragma once
// The platform's words taken from the program's texts, in the language they
// are in now, to hand to the terminal or the page.

#include "platform/console/platform_words.h"

// Views into the texts: good until a translation changes.
PlatformWords PlatformWordsNow();

// The program's own (Russian) words, for a platform whose words are never
// shown (a batch run's screen, always open) or for tests.
const PlatformWords& RussianPlatformWords();
