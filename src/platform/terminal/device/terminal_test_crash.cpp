/*
 * Turns the value of an environment variable into one of three faults and sets it off on request.
 * Choosing and provoking are separate calls, so the caller carries the TestCrash value from one to
 * the other.
 */
#include "platform/terminal/device/terminal_test_crash.h"

#include <signal.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

struct CrashName {
  const char* name;
  TestCrash crash;
};

constexpr CrashName kCrashNames[] = {
    {"segv", TestCrash::kSegv},
    {"abort", TestCrash::kAbort},
    {"throw", TestCrash::kThrow},
};

}  // namespace

TestCrash TestCrashFromEnvironment() {
#ifndef GRAPHROUTE_TEST_HOOKS
  return TestCrash::kNone;  // a release build never faults on request
#endif
  const char* value = std::getenv("GRAPHROUTE_TEST_CRASH");
  if (value == nullptr) return TestCrash::kNone;
  // The match is exact and case-sensitive: "abort" gives kAbort, while "Abort" or "abort1" falls
  // through to kNone.
  for (const CrashName& entry : kCrashNames) {
    if (std::strcmp(value, entry.name) == 0) return entry.crash;
  }
  return TestCrash::kNone;
}

void ProvokeTestCrash(TestCrash crash) {
  switch (crash) {
    case TestCrash::kNone:
      return;
    case TestCrash::kSegv:
      raise(SIGSEGV);
      return;
    case TestCrash::kAbort:
      std::abort();
    case TestCrash::kThrow:
      throw std::runtime_error("test crash: an exception nobody catches");
  }
}
