/*
 * Runs the console's number reader over keys decoded from fuzz bytes and checks it against a
 * second model of the same rules. FuzzKeys gives each key to the console and to LineModel, which
 * works out the text that an Enter delivers. After a call returns a number or stops at a bad
 * token, CallChecker compares the held line with the modelled one, cuts it into tokens itself and
 * evaluates the next one with ReferenceValue. Tokens left on a line carry over to later calls, so
 * one checker must see all calls of a run in order.
 */
#include "harness/number_reader_harness.h"

#include <cerrno>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string_view>

#include "platform/console/program_end.h"
#include "platform/console/text_console.h"

namespace {

// Thrown when the bytes are used up, to unwind out of a console call that would otherwise wait for
// another key.
struct KeysOut {};

constexpr uint8_t kEnterByte = '\n';
constexpr uint8_t kScanByte = 0xFE;
constexpr uint8_t kBreakByte = 0xFF;

// One delivered line as the line editor's rules say it must read, when they
// settle it: typed characters, rub-outs, and the previous line brought back by
// Ctrl+D and Ctrl+F. Bringing back after a rub-out in the same line is left
// open, and so is every line after one that was.
class LineModel {
 public:
  struct Delivered {
    bool known;
    std::string text;
  };

  void Apply(KeyEvent key, std::deque<Delivered>& delivered) {
    if (key.kind != KeyEvent::Kind::kCharacter) return;
    const uint8_t c = key.code;
    if (c == 13) {
      const bool known = known_;
      // Whether the text is settled travels with the line, so the checker can skip comparing an
      // unsettled one but still use what the console holds.
      delivered.push_back({known, line_});
      previous_ = line_;
      previousKnown_ = known;
      line_.clear();
      known_ = true;
      rubbedOut_ = false;
      return;
    }
    if (c >= 32) {
      // A character typed into a full line is dropped, not an error.
      if (line_.size() < static_cast<std::size_t>(kLineLimit)) line_ += static_cast<char>(c);
    } else if (c == 8 || c == 19) {
      if (!line_.empty()) {
        line_.pop_back();
        rubbedOut_ = true;
      }
    } else if (c == 27 || c == 1) {
      // Clearing an empty line rubs nothing out, so bringing back the previous line stays settled
      // after it.
      if (!line_.empty()) rubbedOut_ = true;
      line_.clear();
    } else if (c == 4 || c == 6) {
      if (rubbedOut_ || !previousKnown_) known_ = false;
      // Bringing back copies from the current length onward and keeps what is typed. With "12 34"
      // before and "7" typed, Ctrl+D gives "72" and Ctrl+F gives "72 34"; a line already as long
      // as the previous one gains nothing.
      const std::size_t end = c == 4 ? line_.size() + 1 : previous_.size();
      while (line_.size() < end && line_.size() < previous_.size())
        line_ += previous_[line_.size()];
    }
  }

 private:
  std::string line_;
  bool known_ = true;
  bool rubbedOut_ = false;
  std::string previous_;
  bool previousKnown_ = true;  // the first line's "previous line" is empty
};

class FuzzKeys : public Keyboard {
 public:
  FuzzKeys(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  KeyEvent NextEvent() override {
    if (at_ >= size_) throw KeysOut{};
    const KeyEvent key = Decode(at_);
    // The model takes the key before the console does, so a line is already in delivered_ when the
    // console acts on its Enter.
    model_.Apply(key, delivered_);
    return key;
  }
  bool BreakPending() override {
    // Decoding moves the position it is given, so a copy is used and the key stays unread.
    std::size_t peek = at_;
    return peek < size_ && Decode(peek).kind == KeyEvent::Kind::kBreak;
  }
  void DiscardPending() override { at_ = size_; }

  std::deque<LineModel::Delivered>& delivered() { return delivered_; }

 private:
  KeyEvent Decode(std::size_t& at) const {
    const uint8_t b = data_[at++];
    if (b == kEnterByte) return KeyEvent::Character(13);
    if (b == kBreakByte) return KeyEvent::Break();
    // A scan byte at the very end has no code after it and stands for the up key.
    if (b == kScanByte) return KeyEvent::Scan(at < size_ ? data_[at++] : scan::kUp);
    return KeyEvent::Character(b);
  }

  const uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  LineModel model_;
  std::deque<LineModel::Delivered> delivered_;
};

// The number grammar again, by other means: the characters are checked here,
// the value and its range come from strtoll and strtoull.
std::optional<int32_t> ReferenceValue(const std::string& token) {
  std::size_t i = 0;
  const bool negative = !token.empty() && token[0] == '-';
  if (!token.empty() && (token[0] == '-' || token[0] == '+')) i = 1;
  const bool hex = i < token.size() && token[i] == '$';
  if (hex) ++i;
  const std::string digits = token.substr(i);
  if (digits.empty()) return std::nullopt;
  for (char c : digits) {
    const bool digit = c >= '0' && c <= '9';
    const bool hexLetter = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!digit && !(hex && hexLetter)) return std::nullopt;
  }
  errno = 0;
  if (hex) {
    const std::size_t first = digits.find_first_not_of('0');
    // Leading zeros are free, but more than 8 digits after them cannot fit 32 bits: "$000000001"
    // passes and "$100000000" does not.
    if (first != std::string::npos && digits.size() - first > 8) return std::nullopt;
    const auto magnitude = static_cast<uint32_t>(std::strtoull(digits.c_str(), nullptr, 16));
    // Hex covers the full 32 bits and wraps: "$FFFFFFFF" is -1, and "-$1" is 0 - 1 in unsigned
    // arithmetic, also -1.
    return static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
  }
  // The sign is parsed with the digits, so -2147483648 is accepted while 2147483648 falls outside
  // the range.
  const long long value = std::strtoll(token.c_str(), nullptr, 10);
  if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

// The tokens of a held line: runs of characters above the blank, cut every
// 32 characters.
std::deque<std::string> Tokens(std::string_view line) {
  std::deque<std::string> tokens;
  std::string token;
  for (const char c : line) {
    const bool inToken = static_cast<uint8_t>(c) > 32;
    if (inToken) token += c;
    // A token ends at a blank or at the limit, whichever comes first; a run of 40 characters gives
    // tokens of 32 and 8.
    if (!token.empty() && (!inToken || token.size() == static_cast<std::size_t>(kTokenLimit))) {
      tokens.push_back(token);
      token.clear();
    }
  }
  if (!token.empty()) tokens.push_back(token);
  return tokens;
}

std::string HeldLineFault(std::string_view held) {
  if (held.size() < 2 || held.size() > static_cast<std::size_t>(kLineLimit) + 2)
    return "held line of " + std::to_string(held.size()) + " bytes";
  if (held.substr(held.size() - 2) != "\r\n") return "held line without its line end";
  for (const char c : held.substr(0, held.size() - 2))
    if (static_cast<uint8_t>(c) < 32) return "control code in the held line";
  return "";
}

// Checks one call that returned `value` (or stopped at a bad token when it has
// none): the lines it read, the held line, and the token it took.
class CallChecker {
 public:
  std::string Check(const TextConsole& console, std::deque<LineModel::Delivered>& delivered,
                    std::optional<int32_t> value, bool wholeLine) {
    const std::string_view held = console.HeldLine();
    if (std::string fault = HeldLineFault(held); !fault.empty()) return fault;
    // No new line means the call must have been served from tokens left by an earlier one, with
    // the held line unchanged.
    if (delivered.empty()) {
      if (held != previousHeld_) return "held line changed without a line read";
      if (tokens_.empty()) return "a number came with no line left to read";
    } else {
      if (!tokens_.empty()) return "a new line was read while tokens were left";
      // The reader may go past a line only when it is blank; lines of unsettled text are not
      // judged.
      for (std::size_t i = 0; i + 1 < delivered.size(); ++i)
        if (delivered[i].known && !Tokens(delivered[i].text).empty())
          return "a line with a token was passed over";
      const LineModel::Delivered& last = delivered.back();
      if (last.known && held != last.text + "\r\n")
        return "held line \"" + std::string(held) + "\" where \"" + last.text + "\" was typed";
      // Cut from the held line, not the modelled text, so checking goes on even when the model
      // left the line open.
      tokens_ = Tokens(held);
      if (tokens_.empty()) return "the reader stopped at a blank line";
    }
    delivered.clear();
    previousHeld_ = held;

    const std::string token = tokens_.front();
    tokens_.pop_front();
    // A whole-line read uses one token and drops the rest, so the next call must read a new line.
    if (wholeLine) tokens_.clear();
    const std::optional<int32_t> expected = ReferenceValue(token);
    if (value && !expected) return "bad token \"" + token + "\" gave " + std::to_string(*value);
    if (!value && expected) return "good token \"" + token + "\" stopped the program";
    if (value && *value != *expected)
      return "token \"" + token + "\" gave " + std::to_string(*value) + ", not " +
             std::to_string(*expected);
    return "";
  }

 private:
  std::deque<std::string> tokens_;
  std::string previousHeld_;
};

}  // namespace

NumberReaderRun RunNumberReader(const uint8_t* data, std::size_t size) {
  NumberReaderRun run;
  if (size == 0) return run;
  const uint8_t pattern = data[0];
  FuzzKeys keys(data + 1, size - 1);
  TextConsole console(keys);
  CallChecker checker;
  for (int call = 0;; ++call) {
    // With a first byte of 5 (bits 0 and 2), calls 0, 2, 8 and 10 read whole lines and those
    // between read single numbers.
    const bool wholeLine = ((pattern >> (call % 8)) & 1) != 0;
    std::optional<int32_t> value;
    try {
      value = wholeLine ? console.ReadNumberLine() : console.ReadNumber();
    } catch (const KeysOut&) {
      return run;
    } catch (const ProgramEnd& end) {
      run.exitCode = end.exitCode;
      // A break ends the run without a check, since no token was taken.
      if (end.exitCode == kExitBreak && end.runtimeError == 0) return run;
      if (end.exitCode != kExitBadNumber || end.runtimeError != kExitBadNumber) {
        run.fault = "ended with exit code " + std::to_string(end.exitCode);
        return run;
      }
    }
    // A bad-number end arrives here with no value, and the checker then demands that the reference
    // refuses the token too.
    run.fault = checker.Check(console, keys.delivered(), value, wholeLine);
    if (!run.fault.empty() || !value) return run;
    run.values.push_back(*value);
  }
}
