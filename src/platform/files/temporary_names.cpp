#include "platform/files/temporary_names.h"

#include <algorithm>

namespace {

constexpr std::string_view kTag = ".graphroute-";
constexpr std::size_t kRandomLetters = 6;

bool IsLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string TemporaryTemplate(const std::string& path) {
  return path + std::string(kTag) + std::string(kRandomLetters, 'X');
}

std::optional<std::string_view> TemporaryTarget(std::string_view name) {
  if (name.size() < kTag.size() + kRandomLetters + 1) return std::nullopt;
  const std::string_view letters = name.substr(name.size() - kRandomLetters);
  const std::string_view tag = name.substr(name.size() - kRandomLetters - kTag.size(), kTag.size());
  if (tag != kTag || !std::all_of(letters.begin(), letters.end(), IsLetterOrDigit))
    return std::nullopt;
  return name.substr(0, name.size() - kRandomLetters - kTag.size());
}
