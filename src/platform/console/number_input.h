#pragma once
// The number grammar of the number input: an optional "+" or "-", then either
// decimal digits within the signed 32-bit range, or "$" and one to eight
// significant hexadecimal digits taken as a two's-complement 32-bit value.

#include <cstdint>
#include <optional>
#include <string_view>

// The token's value, or nothing when the token is a bad number.
std::optional<int32_t> ParseNumberToken(std::string_view token);
