#pragma once
// One answer of the terminal, as the key decoder sets it apart from the keys.

#include <cstdint>
#include <string>

struct TerminalReply {
  enum class Kind : uint8_t { kDeviceAttributes, kWindowReport, kVersion, kImageAck, kOther };
  Kind kind = Kind::kOther;
  std::string text;        // the reply's bytes after the introducer, bounded
  bool truncated = false;  // longer than the decoder keeps: text holds its start and final byte
};
