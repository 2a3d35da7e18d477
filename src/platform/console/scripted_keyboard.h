#pragma once
// A keyboard that plays a script of keys, one per request, as if each key were
// pressed exactly when the program asks for it. When the script is used up the
// next request throws ScriptEnd, so a test can stop the program at any stage and
// look at the screen.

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

  std::size_t Remaining() const { return keys_.size() - next_; }

 private:
  std::vector<KeyEvent> keys_;
  std::size_t next_ = 0;
};
