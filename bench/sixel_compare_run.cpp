// Our sixel encoder beside img2sixel on the same 16-colour 640 x 480 picture,
// the complete graph on 255 vertices as the program draws it: bytes written,
// and wall and CPU time of each as a whole process, run in turn the same
// number of times. Prints Markdown table rows.
//
//   graphroute_sixel_compare SIXEL_ENCODE_TOOL [RUNS]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "drawn_picture.h"
#include "platform/graphics/png_image.h"
#include "process_run.h"

namespace {

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

struct Contender {
  std::string title;
  std::vector<std::string> argv;
  std::vector<double> wall, cpu;
  std::size_t bytes = 0;
  bool ok = true;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SIXEL_ENCODE_TOOL [RUNS]\n", argv[0]);
    return 2;
  }
  const int runs = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 20;
  char folder[] = "/tmp/graphroute-sixel-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  const std::string png = std::string(folder) + "/complete_255.png";
  {
    const DrawnPicture picture = DrawPicture(255, CompleteGraph(255));
    const std::optional<std::string> made = EncodePng(*picture.image);
    if (!made) return 1;
    const std::string& bytes = *made;
    FILE* file = std::fopen(png.c_str(), "wb");
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
      return 1;
    std::fclose(file);
  }
  // Unformatted: a contender a line.
  // clang-format off
  std::vector<Contender> contenders = {
      {"graphroute's encoder", {argv[1], png}, {}, {}, 0, true},
      {"`img2sixel -p 16 -d none -E size`", {"img2sixel", "-p", "16", "-d", "none", "-E", "size", png}, {}, {}, 0, true},
      {"`img2sixel -p 16 -d none`", {"img2sixel", "-p", "16", "-d", "none", png}, {}, {}, 0, true},
  };
  // clang-format on
  for (Contender& c : contenders) RunProcessCounted(c.argv);  // warm the caches once
  for (int i = 0; i < runs; ++i)
    for (Contender& c : contenders) {
      const ProcessRun run = RunProcessCounted(c.argv);
      c.ok = c.ok && run.ran;
      c.bytes = run.bytes;
      c.wall.push_back(run.wallMs);
      c.cpu.push_back(run.cpuMs);
    }
  for (const Contender& c : contenders) {
    if (!c.ok) {
      std::printf("| %s | did not run | – | – |\n", c.title.c_str());
      continue;
    }
    std::printf("| %s | %zu | %.2f ms | %.2f ms |\n", c.title.c_str(), c.bytes, Median(c.wall),
                Median(c.cpu));
  }
  unlink(png.c_str());
  rmdir(folder);
  return 0;
}
