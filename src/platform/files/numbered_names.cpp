#include "platform/files/numbered_names.h"

#include <algorithm>

bool IsNumberedName(std::string_view name, std::string_view prefix, std::string_view suffix,
                    std::size_t leastDigits) {
  if (name.size() < prefix.size() + suffix.size() || !name.starts_with(prefix) ||
      !name.ends_with(suffix))
    return false;
  const std::string_view digits =
      name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  return digits.size() >= leastDigits &&
         std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}
