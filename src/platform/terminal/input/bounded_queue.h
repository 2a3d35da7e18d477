#pragma once
// A first-in first-out ring of fixed capacity that never allocates: a push
// into a full queue is dropped, as a keyboard buffer drops keys typed past it.

#include <utility>

template <class T, int Capacity>
class BoundedQueue {
 public:
  // False when the queue was full and `item` was dropped.
  bool Push(T item) {
    if (count_ == Capacity) return false;
    items_[(head_ + count_) % Capacity] = std::move(item);
    ++count_;
    return true;
  }
  // The oldest item, or T{} when empty.
  T Pop() {
    if (count_ == 0) return T{};
    T item = std::move(items_[head_]);
    head_ = (head_ + 1) % Capacity;
    --count_;
    return item;
  }
  bool Empty() const { return count_ == 0; }
  int Size() const { return count_; }
  void Clear() { head_ = count_ = 0; }

 private:
  T items_[Capacity];
  int head_ = 0;
  int count_ = 0;
};
