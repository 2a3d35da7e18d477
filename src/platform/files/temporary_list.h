#pragma once
// The temporaries being written at this moment, in a table a signal handler
// can read: a break, a termination or a hang-up that ends the program in the
// middle of a write takes the half-written file away with it. The table is
// the one piece of process-wide state here, since a handler sees nothing else.

#include <signal.h>

// Holds `path` in the table for the object's life; a path too long for the
// table, or a table full, is simply not held.
class HeldTemporary {
 public:
  explicit HeldTemporary(const char* path);
  ~HeldTemporary();
  HeldTemporary(const HeldTemporary&) = delete;
  HeldTemporary& operator=(const HeldTemporary&) = delete;

 private:
  int slot_;
};

// SIGINT, SIGTERM, SIGHUP and SIGQUIT, those still at their default action,
// remove every held temporary and then end the program as they would have.
// One the parent left ignored stays ignored; a handler installed later (the
// terminal's own, which lets a write finish) takes over.
void RemoveTemporariesOnSignals();

// Removes every held temporary; safe inside a signal handler.
void RemoveHeldTemporaries();

// Holds off those four signals for the object's life, so that a temporary is
// never made without being held.
class TemporarySignalsBlocked {
 public:
  TemporarySignalsBlocked();
  ~TemporarySignalsBlocked();
  TemporarySignalsBlocked(const TemporarySignalsBlocked&) = delete;
  TemporarySignalsBlocked& operator=(const TemporarySignalsBlocked&) = delete;

 private:
  sigset_t previous_;
};
