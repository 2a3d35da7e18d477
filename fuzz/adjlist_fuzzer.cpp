// The adjacency list reader under fuzzed files (harness/graph_file_harness.h), as
// --format adjlist and as a .adjlist file read both ways.
#include <cstdio>
#include <cstdlib>

#include "harness/graph_file_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // --format adjlist, and a .adjlist file, which is read in both forms.
  std::string fault = CheckGraphFileReader(GraphFileFormat::kAdjlist, data, size);
  if (fault.empty()) fault = CheckGraphFileNamed("fuzzed.adjlist", data, size);
  if (!fault.empty()) {
    std::fprintf(stderr, "adjacency list: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
