// The Pajek network reader under fuzzed files (harness/graph_file_harness.h),
// with and without --undirected.
#include <cstdio>
#include <cstdlib>

#include "harness/graph_file_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Arcs are refused or, with --undirected, read: both ways every time.
  std::string fault = CheckGraphFileReader(GraphFileFormat::kPajek, data, size);
  if (fault.empty()) fault = CheckGraphFileReader(GraphFileFormat::kPajek, data, size, {true});
  if (!fault.empty()) {
    std::fprintf(stderr, "Pajek network: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
