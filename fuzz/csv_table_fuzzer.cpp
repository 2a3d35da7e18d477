// The CSV/TSV edge table reader under fuzzed files (harness/graph_file_harness.h).
#include <cstdio>
#include <cstdlib>

#include "harness/graph_file_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fault = CheckGraphFileReader(GraphFileFormat::kCsv, data, size);
  if (!fault.empty()) {
    std::fprintf(stderr, "CSV edge table: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
