#include "platform/graphics/line_memory.h"

#include <utility>

namespace {

// Coordinates in -32767..32767 pack into 16 bits each, offset so that no line
// packs to 0; other lines are never remembered.
constexpr int kPackLimit = 32767;

bool Packable(int v) {
  return -kPackLimit <= v && v <= kPackLimit;
}

uint64_t Pack16(int v) {
  return static_cast<uint64_t>(static_cast<int64_t>(v) + kPackLimit + 1);
}

}  // namespace

LineMemory::LineMemory() = default;

bool LineMemory::Repeats(int x1, int y1, int x2, int y2) {
  if (!(Packable(x1) && Packable(y1) && Packable(x2) && Packable(y2))) return false;
  if (slots_.empty()) {
    // Taken at the first line, not at start-up: a run that never draws never pays for it.
    slots_.assign(kSlots, 0);
    usedSlots_.reserve(kFillLimit);
  }
  if (std::pair{x2, y2} < std::pair{x1, y1}) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const uint64_t key = Pack16(x1) | Pack16(y1) << 16 | Pack16(x2) << 32 | Pack16(y2) << 48;
  uint32_t slot = static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ULL) >> (64 - kSlotBits));
  for (;; slot = (slot + 1) & (kSlots - 1)) {
    if (slots_[slot] == key) return true;
    if (slots_[slot] == 0) break;
  }
  if (static_cast<int>(usedSlots_.size()) < kFillLimit) {
    slots_[slot] = key;
    usedSlots_.push_back(static_cast<uint16_t>(slot));
  }
  return false;
}

void LineMemory::Forget() {
  for (uint16_t slot : usedSlots_) slots_[slot] = 0;
  usedSlots_.clear();
}
