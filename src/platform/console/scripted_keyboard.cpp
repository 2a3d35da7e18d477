#include "platform/console/scripted_keyboard.h"

#include "platform/console/key_names.h"

ScriptedKeyboard::ScriptedKeyboard(std::string_view script) { Append(script); }

void ScriptedKeyboard::Append(std::string_view script) {
  const std::vector<KeyEvent> keys = ParseKeys(script);
  keys_.insert(keys_.end(), keys.begin(), keys.end());
}

KeyEvent ScriptedKeyboard::NextEvent() {
  if (next_ == keys_.size()) throw ScriptEnd{};
  return keys_[next_++];
}

// A Ctrl+Break in the script is pressed once every key before it has been taken.
bool ScriptedKeyboard::BreakPending() {
  return next_ < keys_.size() && keys_[next_].kind == KeyEvent::Kind::kBreak;
}

void ScriptedKeyboard::DiscardPending() { next_ = keys_.size(); }
