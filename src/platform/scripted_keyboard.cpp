#include "platform/scripted_keyboard.h"

#include "platform/key_names.h"

ScriptedKeyboard::ScriptedKeyboard(std::string_view script) { Append(script); }

void ScriptedKeyboard::Append(std::string_view script) {
  for (const KeyEvent& key : ParseKeys(script)) keys_.push_back(key);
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
