// The decoder is a byte state machine after the DEC/ECMA-48 parser: a
// sequence is recognised by its grammar, so a complete one never waits; only
// a lone ESC or a cut-off sequence waits for the timeout. A sequence ends
// either complete (looked up in the key table, or routed as a reply) or
// unfinished, and is then dropped whole. A control byte inside a sequence ends
// it unfinished and is read again as a key; CAN and SUB only cancel.
#include "platform/terminal/input/key_decoder.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "platform/console/cp866.h"
#include "platform/terminal/input/bounded_queue.h"
#include "platform/terminal/input/key_alt_layout.h"
#include "platform/terminal/input/key_sequences.h"
#include "platform/terminal/input/reply_routing.h"

namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kBel = 0x07;
constexpr uint8_t kCan = 0x18;
constexpr uint8_t kSub = 0x1A;
constexpr uint8_t kDel = 0x7F;

constexpr KeyEvent kEscKey = KeyEvent::Character(27);

enum class State : uint8_t {
  kGround,
  kEscape,         // after ESC
  kSequence,       // CSI or SS3: parameters, intermediates, final byte
  kLinuxFunction,  // ESC [ [ : the Linux console's F1-F5, one letter follows
  kString,         // DCS, OSC, APC, PM or SOS payload
  kStringEscape,   // ESC inside a string: ST when a backslash follows
  kUtf8,           // inside a multi-byte character
};

struct StringIntroducer {
  uint8_t byte;
  StringKind kind;  // cppcheck-suppress unusedStructMember ; read through find_if
};
constexpr StringIntroducer kStringIntroducers[] = {
    {'P', StringKind::kDcs}, {']', StringKind::kOsc}, {'_', StringKind::kApc},
    {'^', StringKind::kPm},  {'X', StringKind::kSos},
};

bool IsControl(uint8_t b) {
  return b < 0x20 || b == kDel;
}
bool IsParameter(uint8_t b) {
  return b >= 0x30 && b <= 0x3F;
}
bool IsIntermediate(uint8_t b) {
  return b >= 0x20 && b <= 0x2F;
}
bool IsFinal(uint8_t b) {
  return b >= 0x40 && b <= 0x7E;
}
bool IsPrivateMarker(uint8_t b) {
  return b >= '<' && b <= '?';
}

// A single byte typed as itself. NUL is Ctrl+Space, which the PC gives as 0 then 3.
KeyEvent ByteKey(uint8_t b) {
  if (b == 0) return KeyEvent::Scan(3);
  if (b == kDel) return KeyEvent::Character(8);
  return KeyEvent::Character(b);
}

}  // namespace

struct KeyDecoder::Impl {
  uint32_t escTimeoutMs = 50;
  uint64_t lastByteMs = 0;
  State state = State::kGround;
  bool prefixed = false;  // an extra ESC came first: Alt for a key, an Esc of its own otherwise

  // CSI or SS3 from its ESC on; one place is kept for the final byte.
  char sequence[2 + kMaxCsiBytes];
  std::size_t sequenceLength = 0;
  bool sequenceOverflow = false;
  bool sequenceMalformed = false;  // a parameter byte after an intermediate
  bool sawIntermediate = false;

  StringKind stringKind = StringKind::kDcs;
  char text[kMaxStringBytes];
  std::size_t textLength = 0;
  bool textOverflow = false;

  char32_t codePoint = 0;
  int utf8Left = 0;
  uint8_t utf8Low = 0x80, utf8High = 0xBF;  // range of the next continuation byte
  bool utf8Alt = false;

  BoundedQueue<KeyEvent, kKeyCapacity> keys;
  BoundedQueue<TerminalReply, kReplyCapacity> replies;

  void PushKey(KeyEvent key) { keys.Push(key); }

  void PushReply(TerminalReply::Kind kind, std::string_view bytes, bool truncated) {
    if (prefixed) PushKey(kEscKey);
    replies.Push(TerminalReply{kind, std::string(bytes), truncated});
  }

  void Reset() {
    state = State::kGround;
    prefixed = false;
  }

  bool ReplyShaped() const {
    if (state == State::kSequence)
      return sequence[1] == '[' && sequenceLength > 2 && IsPrivateMarker(sequence[2]);
    if (state == State::kString || state == State::kStringEscape) return textLength >= 2;
    return false;
  }

  uint32_t TimeoutMs() const {
    return ReplyShaped() ? std::max(escTimeoutMs, kReplyTimeoutMs) : escTimeoutMs;
  }

  void Settle(uint64_t nowMs) {
    if (state == State::kGround) return;
    const uint64_t elapsed = nowMs > lastByteMs ? nowMs - lastByteMs : 0;
    if (elapsed < TimeoutMs()) return;
    if (state == State::kEscape) {
      if (prefixed) PushKey(kEscKey);
      PushKey(kEscKey);
    }
    Reset();  // anything else was cut off: dropped
  }

  void Step(uint8_t b) {
    while (!StepOnce(b)) {
    }
  }

  // False when `b` ended the state unfinished and must be read again.
  bool StepOnce(uint8_t b) {
    switch (state) {
      case State::kGround:
        return Ground(b);
      case State::kEscape:
        return Escape(b);
      case State::kSequence:
        return Sequence(b);
      case State::kLinuxFunction:
        return LinuxFunction(b);
      case State::kString:
        return String(b);
      case State::kStringEscape:
        return StringEscape(b);
      case State::kUtf8:
        return Utf8(b);
    }
    return true;
  }

  bool Ground(uint8_t b) {
    if (b == kEsc) {
      state = State::kEscape;
      prefixed = false;
    } else if (b < 0x80) {
      PushKey(ByteKey(b));
    } else {
      StartUtf8(b, false);
    }
    return true;
  }

  bool Escape(uint8_t b) {
    if (b == kEsc) {
      if (prefixed) PushKey(kEscKey);  // ESC ESC ESC: the first one is settled
      prefixed = true;
      return true;
    }
    if (IsControl(b)) {
      const char pair[2] = {static_cast<char>(kEsc), static_cast<char>(b)};
      if (const KeySequence* row = FindKeySequence({pair, 2})) {
        if (prefixed) PushKey(kEscKey);
        PushKey(KeyWithModifiers(row->key, row->modifiers));
        Reset();
        return true;
      }
      if (prefixed) PushKey(kEscKey);
      PushKey(kEscKey);
      Reset();
      return false;
    }
    if (b >= 0x80) {
      if (prefixed) PushKey(kEscKey);
      prefixed = false;
      StartUtf8(b, true);
      return true;
    }
    if (b == '[' || b == 'O') {
      sequence[0] = static_cast<char>(kEsc);
      sequence[1] = static_cast<char>(b);
      sequenceLength = 2;
      sequenceOverflow = sequenceMalformed = sawIntermediate = false;
      state = State::kSequence;
      return true;
    }
    const auto* introducer =
        std::find_if(std::begin(kStringIntroducers), std::end(kStringIntroducers),
                     [b](const StringIntroducer& candidate) { return candidate.byte == b; });
    if (prefixed) PushKey(kEscKey);  // no key starts with a string or ESC and a character
    if (introducer != std::end(kStringIntroducers)) {
      prefixed = false;
      stringKind = introducer->kind;
      textLength = 0;
      textOverflow = false;
      state = State::kString;
      return true;
    }
    if (const auto key = AltKeyForCharacter(b)) PushKey(*key);
    Reset();
    return true;
  }

  void Append(uint8_t b) {
    if (sequenceLength < sizeof sequence - 1)
      sequence[sequenceLength++] = static_cast<char>(b);
    else
      sequenceOverflow = true;
  }

  // ESC, CAN and SUB end any sequence; other control bytes end it and are read again.
  bool Interrupted(uint8_t b) {
    if (b == kEsc) {
      state = State::kEscape;
      prefixed = false;
      return true;
    }
    Reset();
    return b == kCan || b == kSub;
  }

  bool Sequence(uint8_t b) {
    if (b == '[' && sequenceLength == 2 && sequence[1] == '[') {
      sequence[sequenceLength++] = static_cast<char>(b);
      state = State::kLinuxFunction;
      return true;
    }
    if (IsParameter(b)) {
      if (sawIntermediate) sequenceMalformed = true;
      Append(b);
      return true;
    }
    if (IsIntermediate(b)) {
      sawIntermediate = true;
      Append(b);
      // rxvt-unicode ends Shift+key with "$", which the grammar counts as an
      // intermediate: such a sequence is complete as soon as it is a key.
      if (!sequenceOverflow && !sequenceMalformed && FindKeySequence({sequence, sequenceLength}))
        FinishSequence();
      return true;
    }
    if (IsFinal(b)) {
      sequence[sequenceLength++] = static_cast<char>(b);  // its place is always kept
      FinishSequence();
      return true;
    }
    return Interrupted(b);
  }

  bool LinuxFunction(uint8_t b) {
    if (!IsFinal(b)) return Interrupted(b);
    sequence[sequenceLength++] = static_cast<char>(b);
    FinishSequence();
    return true;
  }

  void FinishSequence() {
    const std::string_view bytes(sequence, sequenceLength);
    const std::string_view body = bytes.substr(2);
    const bool csi = bytes[1] == '[';
    const bool complete = !sequenceOverflow && !sequenceMalformed;
    const KeySequence* row = complete ? FindKeySequence(bytes) : nullptr;
    const std::optional<TerminalReply::Kind> reply = csi ? CsiReplyKind(body) : std::nullopt;
    if (reply && IsPrivateMarker(body[0])) {
      // Device attributes and the like. Such replies can run past the bound
      // (xterm's DA1 does); their start still tells the caller it came.
      PushReply(*reply, body, sequenceOverflow);
    } else if (row != nullptr) {
      PushKey(KeyWithModifiers(row->key, row->modifiers | (prefixed ? modifier::kAlt : 0)));
    } else if (csi && complete) {
      FinishOtherCsi(body, reply);
    }
    Reset();  // anything else is unknown or malformed: dropped
  }

  void FinishOtherCsi(std::string_view body, std::optional<TerminalReply::Kind> reply) {
    if (IsUnwantedReport(body)) {
      if (prefixed) PushKey(kEscKey);
    } else if (reply) {
      PushReply(*reply, body, false);
    }
  }

  bool String(uint8_t b) {
    if (b == kEsc) {
      state = State::kStringEscape;
      return true;
    }
    if (b == kBel && stringKind == StringKind::kOsc) {
      FinishString();
      return true;
    }
    if (IsControl(b)) {
      Reset();
      return b == kCan || b == kSub;
    }
    if (textLength < kMaxStringBytes)
      text[textLength++] = static_cast<char>(b);
    else
      textOverflow = true;
    return true;
  }

  bool StringEscape(uint8_t b) {
    if (b == '\\') {
      FinishString();
      return true;
    }
    state = State::kEscape;  // the string is dropped; ESC starts something new
    prefixed = false;
    return false;
  }

  void FinishString() {
    const std::string_view payload(text, textLength);
    // Too long to be any reply of ours: dropped.
    if (!textOverflow)
      if (const auto reply = StringReplyKind(stringKind, payload))
        PushReply(*reply, payload, false);
    Reset();
  }

  // Lead bytes and the range of the first continuation byte, which rules out
  // overlong forms, surrogates and code points above U+10FFFF.
  void StartUtf8(uint8_t b, bool alt) {
    utf8Low = 0x80;
    utf8High = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      utf8Left = 1;
      codePoint = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      utf8Left = 2;
      codePoint = b & 0x0F;
      if (b == 0xE0) utf8Low = 0xA0;
      if (b == 0xED) utf8High = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      utf8Left = 3;
      codePoint = b & 0x07;
      if (b == 0xF0) utf8Low = 0x90;
      if (b == 0xF4) utf8High = 0x8F;
    } else {
      Reset();  // a stray continuation byte or an impossible lead: dropped
      return;
    }
    utf8Alt = alt;
    state = State::kUtf8;
  }

  bool Utf8(uint8_t b) {
    if (b < utf8Low || b > utf8High) {
      Reset();  // the character is dropped; the byte that broke it is read again
      return false;
    }
    codePoint = (codePoint << 6) | (b & 0x3F);
    utf8Low = 0x80;
    utf8High = 0xBF;
    if (--utf8Left > 0) return true;
    Reset();
    if (utf8Alt) {
      if (const auto key = AltKeyForCharacter(codePoint)) PushKey(*key);
      return true;
    }
    // The code page's glyphs for control codes stay text: a pasted "♪" must not act as Enter.
    const int code = Cp866FromUnicode(codePoint);
    if (code >= 0x20) PushKey(KeyEvent::Character(static_cast<uint8_t>(code)));
    return true;
  }
};

KeyDecoder::KeyDecoder(uint32_t escTimeoutMs) : impl_(new Impl()) {
  impl_->escTimeoutMs = std::max<uint32_t>(escTimeoutMs, 1);
}

KeyDecoder::~KeyDecoder() {
  delete impl_;
}

void KeyDecoder::Feed(std::string_view bytes, uint64_t nowMs) {
  impl_->Settle(nowMs);
  for (const char c : bytes) impl_->Step(static_cast<uint8_t>(c));
  if (!bytes.empty()) impl_->lastByteMs = nowMs;
}

void KeyDecoder::Tick(uint64_t nowMs) {
  impl_->Settle(nowMs);
}

int64_t KeyDecoder::PendingTimeoutMs(uint64_t nowMs) const {
  if (impl_->state == State::kGround) return -1;
  const uint64_t deadline = impl_->lastByteMs + impl_->TimeoutMs();
  return deadline > nowMs ? static_cast<int64_t>(deadline - nowMs) : 0;
}

bool KeyDecoder::HasKey() const {
  return !impl_->keys.Empty();
}

int KeyDecoder::KeyCount() const {
  return impl_->keys.Size();
}

KeyEvent KeyDecoder::PopKey() {
  return impl_->keys.Pop();
}

bool KeyDecoder::HasReply() const {
  return !impl_->replies.Empty();
}

TerminalReply KeyDecoder::PopReply() {
  return impl_->replies.Pop();
}

void KeyDecoder::DiscardKeys() {
  impl_->keys.Clear();
}

uint32_t EscTimeoutFromEnvironment() {
  if (const char* value = std::getenv("GRAPHROUTE_ESC_TIMEOUT_MS")) {
    // Plain decimal milliseconds, at most 10 s; anything else is ignored.
    uint32_t ms = 0;
    int digits = 0;
    for (const char* p = value; *p >= '0' && *p <= '9' && digits < 6; ++p, ++digits)
      ms = ms * 10 + (*p - '0');
    if (digits > 0 && value[digits] == '\0') return std::min<uint32_t>(ms, 10000);
  }
  if (std::getenv("SSH_CONNECTION") != nullptr || std::getenv("SSH_TTY") != nullptr) return 150;
  return 50;
}
