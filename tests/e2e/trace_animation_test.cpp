// --trace-animation: the GIF the batch run writes, decoded with giflib, holds
// the frames the dialogue plays for the same walk, grouped as it groups them,
// each stored as the rectangle that changed, and ends on the route picture;
// and the progress line of --trace-frames on a terminal.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../dialogue/dialogue_scripts.h"
#include "dialogue/trace_option.h"
#include "platform/console/vga_palette.h"
#include "support/pty_process.h"
#include "support/scratch_files.h"

namespace {

struct Rectangle {
  int left, top, width, height;
  friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

struct Animation {
  bool read = false;
  bool gif89a = false;  // the version that has delays and transparency
  bool loopsForEver = false;
  bool exactPalette = false;
  std::vector<std::unique_ptr<PixelImage>> frames;  // as a viewer shows them
  std::vector<int> delaysCs;
  std::vector<Rectangle> parts;
};

int ColourNumber(const GifColorType& colour) {
  for (int i = 0; i < 16; ++i)
    if (kVgaRgb[i] == Rgb{colour.Red, colour.Green, colour.Blue}) return i;
  return -1;
}

bool LoopsForEver(const SavedImage& first) {
  for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
    const ExtensionBlock& block = first.ExtensionBlocks[i];
    const ExtensionBlock& next = first.ExtensionBlocks[i + 1];
    if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
        std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0)
      return next.ByteCount == 3 && next.Bytes[0] == 1 && next.Bytes[1] == 0 && next.Bytes[2] == 0;
  }
  return false;
}

// Every frame drawn as a viewer draws it: over what the frame before left,
// after that frame's disposal (its rectangle kept, cleared to the ground, or
// put back as it was before it), its transparent pixels showing what is under.
Animation Decode(const std::string& path) {
  Animation animation;
  animation.gif89a = ReadWholeFile(path).starts_with("GIF89a");
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr) return animation;
  if (DGifSlurp(gif) == GIF_OK && gif->SColorMap != nullptr && gif->ImageCount > 0 &&
      gif->SWidth == kGraphicsWidth && gif->SHeight == kGraphicsHeight) {
    animation.read = true;
    animation.exactPalette = gif->SColorMap->ColorCount == 16;
    for (int i = 0; i < gif->SColorMap->ColorCount && animation.exactPalette; ++i)
      animation.exactPalette = ColourNumber(gif->SColorMap->Colors[i]) == i;
    animation.loopsForEver = LoopsForEver(gif->SavedImages[0]);
    PixelImage canvas{};
    PixelImage beforeFrame{};
    GraphicsControlBlock disposing{};
    GifImageDesc disposed{};
    for (int k = 0; k < gif->ImageCount; ++k) {
      const SavedImage& image = gif->SavedImages[k];
      GraphicsControlBlock control{};
      DGifSavedExtensionToGCB(gif, k, &control);
      const GifImageDesc& d = image.ImageDesc;
      if (k > 0 && disposing.DisposalMode == DISPOSE_BACKGROUND) {
        const int ground = ColourNumber(gif->SColorMap->Colors[gif->SBackGroundColor]);
        for (int y = disposed.Top; y < disposed.Top + disposed.Height; ++y)
          for (int x = disposed.Left; x < disposed.Left + disposed.Width; ++x)
            canvas.pixels[y][x] = static_cast<uint8_t>(ground);
      } else if (k > 0 && disposing.DisposalMode == DISPOSE_PREVIOUS) {
        canvas = beforeFrame;
      }
      beforeFrame = canvas;
      disposing = control;
      disposed = d;
      animation.parts.push_back({d.Left, d.Top, d.Width, d.Height});
      animation.delaysCs.push_back(control.DelayTime);
      const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
      for (int y = 0; y < d.Height; ++y)
        for (int x = 0; x < d.Width; ++x) {
          const int index = image.RasterBits[y * d.Width + x];
          if (index == control.TransparentColor) continue;
          canvas.pixels[d.Top + y][d.Left + x] =
              static_cast<uint8_t>(ColourNumber(map->Colors[index]));
        }
      animation.frames.push_back(std::make_unique<PixelImage>(canvas));
    }
  }
  DGifCloseFile(gif, &error);
  return animation;
}

Rectangle ChangedPart(const PixelImage& before, const PixelImage& after) {
  int left = kGraphicsWidth, top = kGraphicsHeight, right = -1, bottom = -1;
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x)
      if (before.pixels[y][x] != after.pixels[y][x]) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return {left, top, right - left + 1, bottom - top + 1};
}

std::string Folder() {
  static const ScratchFolder folder("graphroute-animation");  // removed when the tests end
  return folder.Path();
}

// Every edge among 1..7, and 7-8: the walk from 1 to 8 takes 42 steps, more
// than the 20 frames of a second each that the walk's 20 s hold.
constexpr char kGraph[] = "8\n2 3 4 5 6 7 0\n3 4 5 6 7 0\n4 5 6 7 0\n5 6 7 0\n6 7 0\n7 0\n8 0\n";
const std::string kTyped = ToNeighbours("8") +
                           "2 3 4 5 6 7 0<Enter>3 4 5 6 7 0<Enter>4 5 6 7 0<Enter>"
                           "5 6 7 0<Enter>6 7 0<Enter>7 0<Enter>8 0<Enter>" +
                           kPicture + "1<Enter>8<Enter>" + "<Enter>";

TEST(TraceAnimation, TheFramesTheDialoguePlays) {
  const std::string graph = Folder() + "/g.txt";
  std::ofstream(graph) << kGraph;
  const std::string gif = Folder() + "/walk.gif";
  const PlainRun run = RunBatch({"--route", "1", "8", "--trace-animation", gif, graph},
                                {"GRAPHROUTE_TRACE_MS=1000"});
  ASSERT_EQ(run.end.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors, "");

  // The dialogue plays the same walk, untouched, a second a frame.
  setenv("GRAPHROUTE_TRACE_MS", "1000", 1);
  const bool traceWalk = true;
  std::string idle;
  for (int i = 0; i < 30; ++i) idle += "<Idle>";
  const ScriptRun played =
      RunKeys(kTyped + idle + "x", RussianTexts(), DialogueSetup{.traceWalk = &traceWalk});
  unsetenv("GRAPHROUTE_TRACE_MS");
  ASSERT_FALSE(played.ended);
  ASSERT_EQ(played.pictures.size(), 21u) << "20 frames of the walk, then the route picture";

  const Animation animation = Decode(gif);
  ASSERT_TRUE(animation.read);
  EXPECT_TRUE(animation.gif89a);
  EXPECT_TRUE(animation.exactPalette) << "the 16 colours, in their own order";
  EXPECT_TRUE(animation.loopsForEver);
  ASSERT_EQ(animation.frames.size(), played.pictures.size());
  for (std::size_t k = 0; k < animation.frames.size(); ++k) {
    SCOPED_TRACE("frame " + std::to_string(k));
    const PixelImage& shown = played.pictures[k].image;
    EXPECT_EQ(std::memcmp(animation.frames[k].get(), &shown, sizeof shown), 0);
    const bool last = k + 1 == animation.frames.size();
    EXPECT_EQ(animation.delaysCs[k], last ? 200 : 100) << "a second a frame, the route picture 2 s";
    if (k > 0) {
      EXPECT_EQ(animation.parts[k], ChangedPart(played.pictures[k - 1].image, shown));
    }
  }
  EXPECT_EQ(animation.parts[0], (Rectangle{0, 0, kGraphicsWidth, kGraphicsHeight}));
}

// A frame's delay is whole hundredths, so each frame starts at its time from
// the start rounded to a hundredth, and the walk keeps its pace on the whole:
// 25 ms frames hold 3, 2, 3, 2 ... hundredths. No frame is shorter than 20 ms,
// which viewers would slow to a tenth of a second.
TEST(TraceAnimation, DelaysKeepThePaceInHundredths) {
  const std::string graph = Folder() + "/paced.txt";
  std::ofstream(graph) << kGraph;
  const struct {
    const char* frameMs;
    std::vector<int> pattern;  // the delays of frames 1, 2, ... over and over
  } cases[] = {{"25", {3, 2}}, {"35", {4, 3}}, {"15", {2}}, {"0", {2}}, {"20", {2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.frameMs) + " ms");
    const std::string gif = Folder() + "/paced.gif";
    const PlainRun run = RunBatch({"--route", "1", "8", "--trace-animation", gif, graph},
                                  {std::string("GRAPHROUTE_TRACE_MS=") + c.frameMs});
    ASSERT_EQ(run.end.exitCode, 0) << run.errors;
    const Animation animation = Decode(gif);
    ASSERT_TRUE(animation.read);
    ASSERT_EQ(animation.delaysCs.size(), 25u) << "the walk's frames, then the route picture";
    for (std::size_t k = 0; k + 1 < animation.delaysCs.size(); ++k)
      EXPECT_EQ(animation.delaysCs[k], c.pattern[k % c.pattern.size()]) << "frame " << k;
    EXPECT_EQ(animation.delaysCs.back(), 200);
  }
}

// Written as pictures are: never through a symbolic link, a failure is one line.
TEST(TraceAnimation, AFileThatCannotBeWritten) {
  const std::string graph = Folder() + "/small.txt";
  std::ofstream(graph) << "3\n2 0\n3 0\n";
  const std::string link = Folder() + "/link.gif";
  ASSERT_EQ(symlink((Folder() + "/elsewhere.gif").c_str(), link.c_str()), 0);
  struct Case {
    std::string path, error;
  };
  const Case cases[] = {
      {link, link + ": a symbolic link, which is not followed"},
      {Folder() + "/none/walk.gif", Folder() + "/none/walk.gif: no such file or directory"},
  };
  for (const Case& c : cases) {
    const PlainRun run = RunBatch({"--route", "1", "3", "--trace-animation", c.path, graph});
    EXPECT_EQ(run.end.exitCode, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, "graphroute: " + c.error + "\n");
  }
  struct stat info;
  EXPECT_NE(lstat((Folder() + "/elsewhere.gif").c_str(), &info), 0) << "nothing written there";
}

// On a terminal, a job of over a second shows how far it has come, in place;
// standard error is the pty here, through the shell.
TEST(TraceFramesOnATerminal, ProgressOfALongJob) {
  std::string typed = "40\n";  // every edge among 1..39, and 39-40: 745 frames
  for (int v = 1; v < 40; ++v) {
    for (int w = v + 1; w <= 39; ++w) typed += std::to_string(w) + " ";
    typed += v == 39 ? "40 0\n" : "0\n";
  }
  const std::string graph = Folder() + "/forty.txt";
  std::ofstream(graph) << typed;
  const std::string frames = Folder() + "/progress";
  ASSERT_EQ(mkdir(frames.c_str(), 0755), 0);
  const auto begin = std::chrono::steady_clock::now();
  const PlainRun run = RunWith("/bin/sh", Stream::kNull, Stream::kPty,
                               {"-c", "exec 2>&1; \"$0\" --route 1 40 --trace-frames \"$1\" \"$2\"",
                                GRAPHROUTE_BINARY, frames, graph});
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  ASSERT_EQ(run.end.exitCode, 0) << run.output;
  if (seconds < 1.5) GTEST_SKIP() << "the job took " << seconds << " s: too quick to show";
  EXPECT_NE(run.output.find("\rgraphroute: frames "), std::string::npos) << run.output;
  // The pty turns the line end into CR LF.
  EXPECT_NE(run.output.find("\rgraphroute: frames 745/745\r\n"), std::string::npos);
  EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << "no escape sequence";
}

}  // namespace
