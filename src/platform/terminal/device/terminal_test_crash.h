#pragma once
// A fault on demand, so that tests can prove the terminal is restored after a
// crash, an abort and an uncaught exception. Set GRAPHROUTE_TEST_CRASH to
// "segv", "abort" or "throw"; the fault happens at the first key wait. Only
// builds with the tests (GRAPHROUTE_TEST_HOOKS) read the variable.

#include <cstdint>

enum class TestCrash : uint8_t { kNone, kSegv, kAbort, kThrow };

TestCrash TestCrashFromEnvironment();

// Does nothing for kNone; otherwise does not come back.
void ProvokeTestCrash(TestCrash crash);
