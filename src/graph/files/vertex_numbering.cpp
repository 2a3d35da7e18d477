#include "graph/files/vertex_numbering.h"

#include <algorithm>
#include <bit>

#include "graph/files/file_messages.h"

bool IsWholeNumber(std::string_view id) {
  if (id.empty() || (id[0] == '0' && id.size() > 1)) return false;
  return std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

uint8_t VertexIds::Add(std::string_view id) {
  const uint8_t number = NumberOf(id);
  // In byNumber_ a 0 means not yet met, since provisional numbers start at 1.
  if (number != 0 && byNumber_[number] != 0) return byNumber_[number];
  if (number == 0)
    if (const auto found = numbers_.find(id); found != numbers_.end()) return found->second;
  // Known ids have returned by now, so a full table refuses only new ones.
  if (count_ == MaxVertices) return 0;
  ++count_;
  ids_[count_] = id;
  if (number != 0) {
    byNumber_[number] = static_cast<uint8_t>(count_);
  } else {
    numbers_.emplace(std::string(id), static_cast<uint8_t>(count_));
  }
  return static_cast<uint8_t>(count_);
}

uint8_t VertexIds::NumberOf(std::string_view id) {
  // Three digits at most, so the value below cannot overflow.
  if (!IsWholeNumber(id) || id.size() > 3) return 0;
  int value = 0;
  for (const char c : id) value = value * 10 + (c - '0');
  return value >= 1 && value <= MaxVertices ? static_cast<uint8_t>(value) : 0;
}

Numbering VertexIds::Settle() const {
  bool byNumber = true;
  for (int n = 1; n <= count_; ++n) {
    // One name decides at once; an out-of-range number is only noted, as a name may still follow.
    if (!IsWholeNumber(ids_[n])) return Numbering::kFirstAppearance;
    if (NumberOf(ids_[n]) == 0) byNumber = false;
  }
  return byNumber ? Numbering::kByNumber : Numbering::kAscending;
}

int VertexIds::Renumber(Graph& graph, VertexNames& names) const {
  ClearVertexNames(names);
  uint8_t settled[MaxVertices + 1] = {};
  const Numbering numbering = Settle();
  int highest = count_;
  if (numbering == Numbering::kByNumber) {
    highest = 0;
    for (int n = 1; n <= count_; ++n) {
      settled[n] = NumberOf(ids_[n]);
      highest = std::max<int>(highest, settled[n]);
    }
  } else {
    uint8_t order[MaxVertices];
    for (int n = 1; n <= count_; ++n) order[n - 1] = static_cast<uint8_t>(n);
    if (numbering == Numbering::kAscending) {
      // Whole numbers without leading zeros: the shorter is the smaller.
      std::sort(order, order + count_, [this](uint8_t a, uint8_t b) {
        const std::string& x = ids_[a];
        const std::string& y = ids_[b];
        return x.size() != y.size() ? x.size() < y.size() : x < y;
      });
    }
    // Ids 10, 9, 300 met in that order sort to 9, 10, 300, so settled[1] is 2 and settled[2] is 1.
    for (int rank = 0; rank < count_; ++rank) settled[order[rank]] = static_cast<uint8_t>(rank + 1);
    names.named = true;
    for (int n = 1; n <= count_; ++n) SetVertexName(names, settled[n], ids_[n]);
  }
  // Rebuilt apart, because old and new numbers overlap and moving rows in place would mix them.
  Graph moved;
  ClearGraph(moved);
  for (int u = 1; u <= count_; ++u) {
    const VertexSet& row = Row(graph, static_cast<uint8_t>(u));
    for (int i = 0; i < 32; ++i)
      for (unsigned byte = row.bits[i]; byte != 0; byte &= byte - 1)
        AddEdge(moved, settled[u], settled[i * 8 + std::countr_zero(byte)]);
  }
  graph = moved;
  return highest;
}

std::string VertexIds::Shown(std::string_view id) {
  return IsWholeNumber(id) && id.size() <= 40 ? std::string(id) : Quoted(id);
}

std::string VertexIds::OverLimit(std::string_view id) {
  return "vertex " + Shown(id) + " would be a 256th vertex (at most 255)";
}
