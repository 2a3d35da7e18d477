#include "dialogue/trace_option.h"

#include <charconv>
#include <cstring>

#include "picture/walk_player.h"

uint32_t TraceFrameMs(const char* setting) {
  if (setting == nullptr || *setting == '\0') return kDefaultFrameMs;
  const char* end = setting + std::strlen(setting);
  uint64_t value = 0;
  const auto [at, error] = std::from_chars(setting, end, value);
  // from_chars passes over all the digits even on overflow, so thirty nines give the longest time,
  // but thirty nines and an x give the default.
  if (error == std::errc::result_out_of_range && at == end) return kLongestFrameMs;
  if (error != std::errc{} || at != end) return kDefaultFrameMs;
  return value > kLongestFrameMs ? kLongestFrameMs : static_cast<uint32_t>(value);
}
