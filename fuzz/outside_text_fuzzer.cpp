// Any bytes through the cleaner of outside text: what comes out is well-formed
// UTF-8 without a single control (harness/clean_text_check.h), each byte given
// up counts as one '?', and cleaning again changes nothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "harness/clean_text_check.h"
#include "platform/console/outside_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string clean = CleanOutsideText(input);
  const std::string fault = CleanTextFault(clean);
  if (!fault.empty()) {
    std::fprintf(stderr, "outside text: %s\n", fault.c_str());
    std::abort();
  }
  if (clean.size() > size || CleanOutsideText(clean) != clean) std::abort();
  return 0;
}
