#pragma once
// The characters of a picture's text, which is UTF-8: one glyph cell each. A
// byte that starts no well-formed character counts as one character of its
// own, U+FFFD, which the font shows as "?".

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/graphics/pixel_image.h"

inline constexpr char32_t kNotACharacter = U'\uFFFD';

// The character starting at `at`, moving `at` past it.
char32_t NextCharacter(std::string_view text, std::size_t& at);
// How many characters `text` holds.
std::size_t CharacterCount(std::string_view text);
// The characters a text record keeps, in UTF-8.
std::string KeptText(const PictureText& text);
