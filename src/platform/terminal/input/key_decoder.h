#pragma once
// Terminal input bytes to the console's key events: a push parser with time
// passed in, so a lone Esc is decided by the caller's clock (and testable
// without one). Replies of the terminal (device attributes, window reports,
// version strings, image acknowledgements) are kept apart from the keys.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console/key_event.h"
#include "platform/terminal/input/terminal_reply.h"

class KeyDecoder {
 public:
  // Bounds. A full queue drops new entries. A CSI keeps this many bytes after
  // ESC [ and skips the rest to its final byte; a DCS, OSC or APC payload
  // longer than its bound is dropped.
  static constexpr int kKeyCapacity = 256;
  static constexpr int kReplyCapacity = 16;
  static constexpr std::size_t kMaxCsiBytes = 32;
  static constexpr std::size_t kMaxStringBytes = 4096;
  // Silence after which a cut-off reply (a CSI with a private marker, a
  // string already under way) is given up; never shorter than the Esc timeout.
  static constexpr uint32_t kReplyTimeoutMs = 500;

  // A timeout of 0 counts as 1 ms: bytes read in the same millisecond always belong together.
  explicit KeyDecoder(uint32_t escTimeoutMs = 50);

  // Bytes read from the terminal at time `nowMs` (any monotonic clock, in ms).
  void Feed(std::string_view bytes, uint64_t nowMs);
  // Lets time pass: a lone Esc or a cut-off sequence is settled once the
  // timeout has run since the last byte.
  void Tick(uint64_t nowMs);
  // Milliseconds from `nowMs` until Tick has something to settle; -1 when nothing waits.
  int64_t PendingTimeoutMs(uint64_t nowMs) const;

  bool HasKey() const;
  int KeyCount() const;
  KeyEvent PopKey();
  bool HasReply() const;
  TerminalReply PopReply();
  void DiscardKeys();

  // Implementation-defined state lives in the .cpp's Impl.
  ~KeyDecoder();
  KeyDecoder(const KeyDecoder&) = delete;
  KeyDecoder& operator=(const KeyDecoder&) = delete;

 private:
  struct Impl;
  Impl* impl_;
};

// The lone-Esc timeout: GRAPHROUTE_ESC_TIMEOUT_MS when set, else 150 ms over
// ssh (SSH_CONNECTION or SSH_TTY set), else 50 ms.
uint32_t EscTimeoutFromEnvironment();
