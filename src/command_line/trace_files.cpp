#include "command_line/trace_files.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "picture/frame_stepper.h"
#include "picture/walk_player.h"
#include "platform/console/outside_text.h"
#include "platform/files/earlier_temporaries.h"
#include "platform/files/folder_files.h"
#include "platform/files/numbered_names.h"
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

// An earlier run's frames, whatever their count and width, and the
// temporaries any run left of frame names: this run's frames then never mix
// with another's, and a run cut short leaves the frames it wrote and no
// others. Only regular files go; a folder that cannot be listed keeps them.
void RemoveEarlierFrames(const std::string& folder) {
  std::vector<std::string> names;
  if (ListFolder(folder, names) == 0)
    for (const std::string& name : names)
      if (IsFrameName(name)) RemoveRegularFile(folder, name);
  RemoveEarlierTemporaries(folder, IsFrameName);
}

// Hundredths of a second from the animation's start to `ms`, rounded, so that
// frames of a pace between hundredths keep the pace on the whole.
int64_t Hundredths(uint64_t ms) {
  return static_cast<int64_t>((ms + 5) / 10);
}

}  // namespace

bool WriteFileOrFault(const std::string& path, const std::optional<std::string>& bytes,
                      const char* what, std::string& fault) {
  if (!bytes) {
    fault = CleanOutsideText(path) + ": the " + what + " could not be made";
    return false;
  }
  if (const int error = WriteWholeFile(path, *bytes); error != 0) {
    fault = CleanOutsideText(path) + ": " + FileErrorText(error);
    return false;
  }
  return true;
}

int FrameNameDigits(int32_t frames) {
  return std::max<int>(kLeastDigits, static_cast<int>(std::to_string(frames).size()));
}

bool IsFrameName(std::string_view name) {
  if (!IsNumberedName(name, kFramePrefix, kFrameSuffix, kLeastDigits)) return false;
  const std::string_view digits =
      name.substr(kFramePrefix.size(), name.size() - kFramePrefix.size() - kFrameSuffix.size());
  return digits.find_first_not_of('0') != std::string_view::npos;  // numbered from 1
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
  FrameStepper frames(graphics, walk.vertexCount, *walk.inputGraph, *walk.steps, trace->stepper,
                      walk.names);
  const int32_t count = frames.Count();
  const int digits = FrameNameDigits(count);
  ProgressLine progress(stderr, isatty(STDERR_FILENO) == 1, NowMs());
  const std::string prefix = std::string(folder) + "/";
  // The first frame made before anything is removed: when no picture can be
  // made at all, the earlier run's frames stay as they were.
  frames.Show(0);
  graphics.ShownImage(trace->image);
  std::optional<std::string> made = EncodePng(trace->image);
  if (made) RemoveEarlierFrames(folder);
  for (int32_t frame = 0; frame < count; ++frame) {
    if (frame > 0) {
      frames.Show(frame);
      graphics.ShownImage(trace->image);
      made = EncodePng(trace->image);
    }
    if (!WriteFileOrFault(prefix + FrameName(frame + 1, digits), made, "picture", fault)) {
      progress.Finish(frame, count, NowMs());
      return false;
    }
    progress.Update(frame + 1, count, NowMs());
  }
  progress.Finish(count, count, NowMs());
  return true;
}

bool WriteTraceAnimation(GraphicsScreen& graphics, const char* path, const TraceWalk& walk,
                         uint32_t frameMs, std::string& fault) {
  const auto trace = std::make_unique<TraceBuffers>();
  FrameStepper frames(graphics, walk.vertexCount, *walk.inputGraph, *walk.steps, trace->stepper,
                      walk.names);
  const uint32_t pace = std::max(PlayedFrameMs(frameMs), kShortestGifFrameMs);
  RemoveEarlierTemporariesOf(path);
  const auto animation = std::make_unique<GifAnimation>();
  int32_t shown = 0;
  bool added = true;  // once giflib fails, no frame is added, and Finish makes nothing
  for (int32_t taken = 0; added && taken >= 0;
       taken = NextUntouchedFrame(taken, frames.Steps(), shown, pace)) {
    frames.Show(taken);
    graphics.ShownImage(trace->image);
    const uint64_t begins = uint64_t{pace} * static_cast<uint64_t>(shown++);
    const int64_t delay = Hundredths(begins + pace) - Hundredths(begins);
    added = animation->AddFrame(trace->image, static_cast<int>(delay));
  }
  if (added) {
    frames.Show(frames.RoutePicture());
    graphics.ShownImage(trace->image);
    added = animation->AddFrame(trace->image, kRoutePictureCs);
  }
  const std::optional<std::string> bytes = animation->Finish();
  return WriteFileOrFault(path, bytes, "animation", fault);
}
