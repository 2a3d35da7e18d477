// Preloaded into the real program by the tests: the PNG files the program
// makes fail to be made, as when memory has run out, at the point that
// GRAPHROUTE_TEST_PNG_FAILS names: "start" (or unset), libpng cannot start a
// write; "compressor", libdeflate has no compressor to give; "chunk", libpng
// fails in the middle of the file, as when its output cannot grow. Reading
// PNG files works as ever.
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace {

bool FailsAt(const char* point) {
  const char* at = std::getenv("GRAPHROUTE_TEST_PNG_FAILS");
  return std::strcmp(at != nullptr ? at : "start", point) == 0;
}

template <typename Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" void* png_create_write_struct(const char* version, void* errorPtr, void* errorFn,
                                         void* warnFn) {
  if (FailsAt("start")) return nullptr;
  using Create = void* (*)(const char*, void*, void*, void*);
  return Real<Create>("png_create_write_struct")(version, errorPtr, errorFn, warnFn);
}

extern "C" void* libdeflate_alloc_compressor(int level) {
  if (FailsAt("compressor")) return nullptr;
  using Alloc = void* (*)(int);
  return Real<Alloc>("libdeflate_alloc_compressor")(level);
}

extern "C" void png_write_chunk(void* png, const unsigned char* name, const unsigned char* data,
                                std::size_t length) {
  if (FailsAt("chunk")) {
    using Error = void (*)(void*, const char*);
    Real<Error>("png_error")(png, "the test's failure");  // does not return
  }
  using Write = void (*)(void*, const unsigned char*, const unsigned char*, std::size_t);
  Real<Write>("png_write_chunk")(png, name, data, length);
}
