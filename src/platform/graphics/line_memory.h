#pragma once
// Lines already drawn in the current colour since their pixels last could have
// changed. Drawing such a line again sets the same pixels to the same colour,
// so the screen skips it; the graph picture draws every edge from both ends.
// Whoever draws anything else, or changes the colour, calls Forget.
//
// The table is allocated once, at the first line: a fixed number of slots, open addressing. When
// it is three quarters full, further lines are simply not remembered.

#include <cstdint>
#include <vector>

class LineMemory {
 public:
  LineMemory();

  // True when this line (either way round) is remembered; otherwise remembers it.
  bool Repeats(int x1, int y1, int x2, int y2);
  void Forget();

 private:
  static constexpr int kSlotBits = 16;
  static constexpr int kSlots = 1 << kSlotBits;
  static constexpr int kFillLimit = kSlots / 4 * 3;

  std::vector<uint64_t> slots_;      // 0 is an empty slot
  std::vector<uint16_t> usedSlots_;  // which slots to empty on Forget
};
