#pragma once
// Keys written as text, both ways, for scripted runs and readable test tables:
// plain characters stand for themselves (UTF-8, Cyrillic included), and named
// keys go in angle brackets: "<F2>12<Enter>", "<C-d>", "<A-x>", "<Up>", "<Break>",
// "<lt>" for "<", "<char:1F>" and "<scan:3B>" for any code.

#include <string>
#include <string_view>
#include <vector>

#include "platform/console/key_event.h"

// Throws std::invalid_argument on an unknown name or a character outside code page 866.
std::vector<KeyEvent> ParseKeys(std::string_view script);

std::string KeyName(KeyEvent key);
std::string KeyNames(const std::vector<KeyEvent>& keys);
