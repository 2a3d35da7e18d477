// Preloaded into the real program by the tests: giflib fails to put the Nth
// line of pixels (GRAPHROUTE_TEST_GIF_LINE_FAILS_AT=N), as when its write
// fails, so an animation breaks off in the middle of a frame.
#include <dlfcn.h>

#include <cstdlib>

extern "C" int EGifPutLine(void* gif, unsigned char* line, int length) {
  static int lines = 0;  // this process's lines so far
  const char* at = std::getenv("GRAPHROUTE_TEST_GIF_LINE_FAILS_AT");
  if (at != nullptr && ++lines >= std::atoi(at)) return 0;  // GIF_ERROR
  using PutLine = int (*)(void*, unsigned char*, int);
  static const auto realPutLine = reinterpret_cast<PutLine>(dlsym(RTLD_NEXT, "EGifPutLine"));
  return realPutLine(gif, line, length);
}
