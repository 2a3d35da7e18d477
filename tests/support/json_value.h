#pragma once
// A small strict JSON reader for tests that check what the program prints for
// scripts: objects (keys kept in order), arrays, integers, true, false, null and
// strings without escapes. Anything else, or anything after the value, fails.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct JsonValue {
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };
  Kind kind = Kind::kNull;
  bool boolean = false;
  int64_t number = 0;
  std::string text;
  std::vector<JsonValue> items;                            // an array's
  std::vector<std::pair<std::string, JsonValue>> members;  // an object's, in order

  // The member called `key`, null when there is none.
  const JsonValue* Member(std::string_view key) const;
};

std::optional<JsonValue> ParseJson(std::string_view text);
