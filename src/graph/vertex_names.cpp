#include "graph/vertex_names.h"

#include <cstring>

namespace {

// The longest start of `text` that fits and ends at a character's end.
std::size_t KeptLength(std::string_view text) {
  if (text.size() <= static_cast<std::size_t>(kVertexNameBytes)) return text.size();
  // text[length] is the first byte dropped: a two-byte character at 63 and 64 moves the cut back
  // to 63.
  std::size_t length = kVertexNameBytes;
  // Back over continuation bytes, so a cut never splits a character in two.
  while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  return length;
}

}  // namespace

void ClearVertexNames(VertexNames& names) {
  std::memset(&names, 0, sizeof names);
}

// Leaves `named` alone; until that is set, VertexLabel gives numbers.
void SetVertexName(VertexNames& names, uint8_t v, std::string_view text) {
  VertexName& name = names.of[v];
  const std::size_t kept = KeptLength(text);
  std::memcpy(name.bytes, text.data(), kept);
  name.length = static_cast<uint8_t>(kept);
  name.cut = kept < text.size();
}

std::string_view NameBytes(const VertexNames& names, uint8_t v) {
  const VertexName& name = names.of[v];
  return {name.bytes, name.length};
}

int FindVertexByName(const VertexNames& names, uint8_t vertexCount, std::string_view name) {
  const std::size_t kept = KeptLength(name);
  const bool cut = kept < name.size();
  int found = 0;
  for (int v = 1; v <= vertexCount; ++v) {
    const VertexName& entry = names.of[v];
    // The cut marks must agree too: a name of exactly 64 bytes differs from a longer one that
    // starts with it.
    if (entry.length == 0 || entry.cut != cut || entry.length != kept) continue;
    if (std::memcmp(entry.bytes, name.data(), kept) != 0) continue;
    if (found != 0) return -1;
    found = v;
  }
  return found;
}
