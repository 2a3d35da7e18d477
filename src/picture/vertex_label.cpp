#include "picture/vertex_label.h"

#include "platform/console/outside_text.h"

std::string VertexLabel(const VertexNames& names, uint8_t v) {
  if (!names.named || names.of[v].length == 0) return std::to_string(v);
  return CleanOutsideText(NameBytes(names, v)) + (names.of[v].cut ? "..." : "");
}
