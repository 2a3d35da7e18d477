#pragma once
// A keyboard that plays a script of keys, one per request, as if each key were
// pressed exactly when the program asks for it. When the script is used up the
// next request throws ScriptEnd, so a test can stop the program at any stage and
// look at the screen.
//
// Waits with a time limit run on a clock of the script's own: "<Idle>" in the
// script is a wait whose time runs out with no key, and moves the clock on by
// its limit; a key is pressed at once, whatever the limit. Once the script is
// used up, timed waits all run out (nobody types any more); a wait without a
// limit passes over "<Idle>". "<Wait N>" is a person taking N ms before the
// next key: any wait moves the clock on by as much of it as its limit allows,
// a timed wait shorter than what is left runs out.

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/console/keyboard.h"

struct ScriptEnd {};

class ScriptedKeyboard : public Keyboard {
 public:
  explicit ScriptedKeyboard(std::string_view script = "");
  void Append(std::string_view script);

  KeyEvent NextEvent() override;
  bool BreakPending() override;
  void DiscardPending() override;
  std::optional<KeyEvent> NextEventWithin(uint32_t limitMs) override;
  uint64_t NowMs() override { return nowMs_; }

  // Keys and idle waits not yet taken.
  std::size_t Remaining() const { return entries_.size() - next_; }
  // How many waits with a time limit the keyboard was asked for.
  int TimedWaits() const { return timedWaits_; }

 private:
  struct Entry {
    KeyEvent key;
    bool idle;        // a timed wait that runs out here
    uint64_t waitMs;  // or, when not 0, the time before the next entry
  };
  void AppendKeys(std::string_view keys);
  // Lets the time of a "<Wait N>" at the front pass, as much as `limitMs`
  // allows; false when the limit ran out first.
  bool PassWait(uint64_t limitMs);
  std::vector<Entry> entries_;
  std::size_t next_ = 0;
  uint64_t nowMs_ = 0;
  int timedWaits_ = 0;
};
