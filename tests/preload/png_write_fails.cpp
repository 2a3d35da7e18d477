// Preloaded into the real program by the tests: libpng cannot start a write,
// as when memory has run out, so every PNG the program makes fails to be made.
// Only the writing side is taken; reading PNG files works as ever.

extern "C" void* png_create_write_struct(const char*, void*, void*, void*) {
  return nullptr;
}
