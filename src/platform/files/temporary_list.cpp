#include "platform/files/temporary_list.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/process/default_signal_end.h"

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// One file is written at a time; a few more slots cost nothing.
constexpr int kSlots = 8;
constexpr std::size_t kPathRoom = 4096;

// A slot's path is written whole before the slot is marked in use, and the
// mark taken off before the path is written again: a handler reads only
// whole paths. The program writes from one thread.
char paths[kSlots][kPathRoom];
volatile sig_atomic_t used[kSlots] = {};

void OnEndingSignal(int number) {
  const int savedErrno = errno;
  RemoveHeldTemporaries();
  EndByDefaultAction(number);
  errno = savedErrno;  // reached only if the default action let us live
}

}  // namespace

HeldTemporary::HeldTemporary(const char* path) : slot_(-1) {
  const std::size_t length = std::strlen(path);
  if (length >= kPathRoom) return;
  for (int i = 0; i < kSlots; ++i) {
    if (used[i] != 0) continue;
    std::memcpy(paths[i], path, length + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    used[i] = 1;
    slot_ = i;
    return;
  }
}

HeldTemporary::~HeldTemporary() {
  if (slot_ >= 0) used[slot_] = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

void RemoveHeldTemporaries() {
  for (int i = 0; i < kSlots; ++i)
    if (used[i] != 0) unlink(paths[i]);
}

void RemoveTemporariesOnSignals() {
  for (const int number : kEndingSignals) {
    struct sigaction current{};
    if (sigaction(number, nullptr, &current) != 0) continue;
    if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction action{};
    action.sa_handler = OnEndingSignal;
    sigfillset(&action.sa_mask);  // one removal at a time
    sigaction(number, &action, nullptr);
  }
}

TemporarySignalsBlocked::TemporarySignalsBlocked() {
  sigset_t set;
  sigemptyset(&set);
  for (const int number : kEndingSignals) sigaddset(&set, number);
  sigprocmask(SIG_BLOCK, &set, &previous_);
}

TemporarySignalsBlocked::~TemporarySignalsBlocked() {
  sigprocmask(SIG_SETMASK, &previous_, nullptr);
}
