// The whole program under a fuzzed terminal (harness/whole_program_harness.h).
// Run with -dict=fuzz/terminal.dict: key sequences and replies as whole words.
#include <cstdio>
#include <cstdlib>

#include "harness/whole_program_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const WholeProgramRun run = RunWholeProgram(data, size);
  if (!run.fault.empty()) {
    std::fprintf(stderr, "whole program: %s\n", run.fault.c_str());
    std::abort();
  }
  return 0;
}
