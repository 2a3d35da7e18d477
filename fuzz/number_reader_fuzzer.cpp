// The number reader under fuzzed keys (harness/number_reader_harness.h).
#include <cstdio>
#include <cstdlib>

#include "harness/number_reader_harness.h"

// The fault text goes to standard error before the abort, so the crash output names the check that
// failed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const NumberReaderRun run = RunNumberReader(data, size);
  if (!run.fault.empty()) {
    std::fprintf(stderr, "number reader: %s\n", run.fault.c_str());
    std::abort();
  }
  return 0;
}
