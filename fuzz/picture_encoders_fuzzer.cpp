// The graph picture of a fuzzed graph, and the terminal's picture encoders on
// it at a fuzzed size when they are built in (harness/picture_harness.h).
#include <cstdio>
#include <cstdlib>

#include "harness/picture_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const PictureRun run = RunPictureEncoders(data, size);
  if (!run.fault.empty()) {
    std::fprintf(stderr, "picture: %s\n", run.fault.c_str());
    std::abort();
  }
  return 0;
}
