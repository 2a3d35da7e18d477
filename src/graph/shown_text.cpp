#include "graph/shown_text.h"

std::string ShownText(std::string_view text) {
  std::string shown(text);
  for (char& byte : shown)
    if (static_cast<unsigned char>(byte) < 0x20 || static_cast<unsigned char>(byte) > 0x7E)
      byte = '?';
  return shown;
}
