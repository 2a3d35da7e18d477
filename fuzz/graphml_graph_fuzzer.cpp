// The GraphML graph file reader under fuzzed files (harness/graph_file_harness.h),
// read as given and with --undirected.
#include <cstdio>
#include <cstdlib>

#include "harness/graph_file_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GraphReadOptions undirected;
  undirected.undirected = true;
  for (const GraphReadOptions& options : {GraphReadOptions{}, undirected}) {
    const std::string fault = CheckGraphFileReader(GraphFileFormat::kGraphml, data, size, options);
    if (!fault.empty()) {
      std::fprintf(stderr, "GraphML graph file: %s\n", fault.c_str());
      std::abort();
    }
  }
  return 0;
}
