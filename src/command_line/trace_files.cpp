#include "command_line/trace_files.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "picture/frame_stepper.h"
#include "picture/walk_player.h"
#include "platform/console/outside_text.h"
#include "platform/files/folder_files.h"
#include "platform/files/safe_file.h"
#include "platform/graphics/gif_animation.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/graphics/png_image.h"

namespace {

constexpr int kLeastDigits = 4;
constexpr std::string_view kFramePrefix = "step-";
constexpr std::string_view kFrameSuffix = ".png";
constexpr uint64_t kQuietMs = 1000;         // a job this short shows no progress
constexpr uint64_t kProgressEveryMs = 100;  // the line is rewritten no more often
// Viewers show a frame of less than 2 hundredths at a tenth of a second.
constexpr uint32_t kShortestGifFrameMs = 20;
constexpr int kRoutePictureCs = 200;

// Where the walk stands and the picture of each frame, some 1.6 MB: each
// writing has its own, off the stack.
struct TraceBuffers {
  FrameStepperBuffers stepper;
  PixelImage image;
};

uint64_t NowMs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

std::string FrameName(int32_t frame, int digits) {
  std::string number = std::to_string(frame);
  if (static_cast<int>(number.size()) < digits)
    number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
  return std::string(kFramePrefix) + number + std::string(kFrameSuffix);
}

// `bytes` as the whole of `path`; false, with `fault` naming the file and
// the reason, when they could not be written.
bool WriteFileOrFault(const std::string& path, const std::string& bytes, std::string& fault) {
  if (const int error = WriteWholeFile(path, bytes); error != 0) {
    fault = CleanOutsideText(path) + ": " + FileErrorText(error);
    return false;
  }
  return true;
}

// Frames of an earlier run, longer or numbered in another width; a folder
// that cannot be listed keeps them, the frames themselves are written.
void RemoveLeftovers(const std::string& folder, int32_t frames) {
  std::vector<std::string> names;
  if (ListFolder(folder, names) != 0) return;
  for (const std::string& name : names)
    if (IsLeftoverFrameName(name, frames)) RemoveRegularFile(folder, name);
}

// Hundredths of a second from the animation's start to `ms`, rounded, so that
// frames of a pace between hundredths keep the pace on the whole.
int64_t Hundredths(uint64_t ms) {
  return static_cast<int64_t>((ms + 5) / 10);
}

}  // namespace

int FrameNameDigits(int32_t frames) {
  return std::max<int>(kLeastDigits, static_cast<int>(std::to_string(frames).size()));
}

bool IsLeftoverFrameName(const std::string& name, int32_t frames) {
  const std::string_view view = name;
  if (!view.starts_with(kFramePrefix) || !view.ends_with(kFrameSuffix)) return false;
  const std::string_view digits =
      view.substr(kFramePrefix.size(), view.size() - kFramePrefix.size() - kFrameSuffix.size());
  if (digits.size() < kLeastDigits ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return false;  // frames are numbered from 1
  if (static_cast<int>(digits.size()) != FrameNameDigits(frames)) return true;
  const std::string_view significant = digits.substr(first);
  const std::string count = std::to_string(frames);
  return significant.size() > count.size() ||
         (significant.size() == count.size() && significant > std::string_view(count));
}

ProgressLine::ProgressLine(std::FILE* out, bool toTerminal, uint64_t startMs)
    : out_(out), toTerminal_(toTerminal), startMs_(startMs) {}

void ProgressLine::Write(int32_t done, int32_t total) {
  std::fprintf(out_, "\rgraphroute: frames %d/%d", static_cast<int>(done), static_cast<int>(total));
  std::fflush(out_);
  shown_ = true;
}

void ProgressLine::Update(int32_t done, int32_t total, uint64_t nowMs) {
  if (!toTerminal_ || nowMs - startMs_ <= kQuietMs) return;
  if (shown_ && nowMs - lastMs_ < kProgressEveryMs) return;
  lastMs_ = nowMs;
  Write(done, total);
}

void ProgressLine::Finish(int32_t done, int32_t total, uint64_t nowMs) {
  if (!toTerminal_ || (!shown_ && nowMs - startMs_ <= kQuietMs)) return;
  Write(done, total);
  std::fputc('\n', out_);
  std::fflush(out_);
}

bool WriteTraceFrames(GraphicsScreen& graphics, const char* folder, const TraceWalk& walk,
                      std::string& fault) {
  const auto trace = std::make_unique<TraceBuffers>();
  FrameStepper frames(graphics, walk.vertexCount, *walk.inputGraph, *walk.steps, trace->stepper);
  const int32_t count = frames.Count();
  const int digits = FrameNameDigits(count);
  ProgressLine progress(stderr, isatty(STDERR_FILENO) == 1, NowMs());
  const std::string prefix = std::string(folder) + "/";
  for (int32_t frame = 0; frame < count; ++frame) {
    frames.Show(frame);
    graphics.ShownImage(trace->image);
    if (!WriteFileOrFault(prefix + FrameName(frame + 1, digits), EncodePng(trace->image), fault)) {
      progress.Finish(frame, count, NowMs());
      return false;
    }
    progress.Update(frame + 1, count, NowMs());
  }
  progress.Finish(count, count, NowMs());
  RemoveLeftovers(folder, count);
  return true;
}

bool WriteTraceAnimation(GraphicsScreen& graphics, const char* path, const TraceWalk& walk,
                         uint32_t frameMs, std::string& fault) {
  const auto trace = std::make_unique<TraceBuffers>();
  FrameStepper frames(graphics, walk.vertexCount, *walk.inputGraph, *walk.steps, trace->stepper);
  const uint32_t pace = std::max(PlayedFrameMs(frameMs), kShortestGifFrameMs);
  const auto animation = std::make_unique<GifAnimation>();
  int32_t shown = 0;
  for (int32_t taken = 0; taken >= 0;
       taken = NextUntouchedFrame(taken, frames.Steps(), shown, pace)) {
    frames.Show(taken);
    graphics.ShownImage(trace->image);
    const uint64_t begins = uint64_t{pace} * static_cast<uint64_t>(shown++);
    const int64_t delay = Hundredths(begins + pace) - Hundredths(begins);
    animation->AddFrame(trace->image, static_cast<int>(delay));
  }
  frames.Show(frames.RoutePicture());
  graphics.ShownImage(trace->image);
  animation->AddFrame(trace->image, kRoutePictureCs);
  const std::string bytes = animation->Finish();
  if (bytes.empty()) {
    fault = CleanOutsideText(path) + ": the animation could not be made";
    return false;
  }
  return WriteFileOrFault(path, bytes, fault);
}
