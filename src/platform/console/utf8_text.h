#pragma once
// UTF-8 as the console reads it: the screen's texts are UTF-8, one character
// a cell, and so is text from outside before it is cleaned.

#include <cstddef>
#include <string_view>

// The code point of the well-formed sequence at text[at] (no overlong form,
// no surrogate, nothing past U+10FFFF), its byte count in `length`; false
// when the byte there starts none.
bool DecodeUtf8At(std::string_view text, std::size_t at, char32_t& code, std::size_t& length);

// How many characters `text` holds: each well-formed sequence one, and each
// byte that starts none one (the console shows it as '?').
int Utf8Characters(std::string_view text);

// The bytes of the first `count` characters of `text`, counted as above.
std::size_t Utf8PrefixBytes(std::string_view text, int count);

// Whether a terminal shows `code` in one column, or in two (East Asian wide
// and fullwidth forms); combining marks, zero-width and control characters
// take neither.
bool TakesOneColumn(char32_t code);
bool TakesTwoColumns(char32_t code);
