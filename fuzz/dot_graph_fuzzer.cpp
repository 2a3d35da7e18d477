// The DOT graph file reader under fuzzed files (harness/graph_file_harness.h),
// read as given and with --undirected (digraphs too), its verdict beside
// Graphviz's own (harness/graphviz_judge.h).
#include <cstdio>
#include <cstdlib>

#include "harness/graph_file_harness.h"
#include "harness/graphviz_judge.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string fault = CheckGraphFileReader(GraphFileFormat::kDot, data, size);
  if (fault.empty()) fault = CheckGraphFileReader(GraphFileFormat::kDot, data, size, {true});
  if (fault.empty()) fault = DotVerdictFault(data, size);
  if (!fault.empty()) {
    std::fprintf(stderr, "DOT graph file: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
