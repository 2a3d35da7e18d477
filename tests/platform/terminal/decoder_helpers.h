#pragma once
// Decoder output as key-name text, for tables of byte sequences and the keys
// they must give.

#include <string>
#include <string_view>
#include <vector>

#include "platform/console/key_names.h"
#include "platform/terminal/input/key_decoder.h"

// Every key the decoder holds, as names.
inline std::string Drain(KeyDecoder& decoder) {
  std::vector<KeyEvent> keys;
  while (decoder.HasKey()) keys.push_back(decoder.PopKey());
  return KeyNames(keys);
}

// Fed in one piece, then time runs out.
inline std::string Decode(std::string_view bytes) {
  KeyDecoder decoder(50);
  decoder.Feed(bytes, 0);
  decoder.Tick(1000);
  return Drain(decoder);
}

// A key script in its canonical spelling, to compare with Drain's text.
inline std::string Expected(const char* keys) {
  return KeyNames(ParseKeys(keys));
}
