#include "picture/walk_player.h"

#include <algorithm>
#include <memory>

#include "graph/walk_replay.h"
#include "picture/frame_stepper.h"
#include "platform/console/key_event.h"
#include "platform/console/text_console.h"
#include "platform/graphics/graphics_screen.h"

namespace {

constexpr int kSpace = ' ';
constexpr int kStepKey = 'n';

enum class Answer : uint8_t { kPause, kStep, kEnd };

// A key in two parts is read whole: the right arrow steps, any other ends.
Answer AnswerTo(TextConsole& console, int code) {
  if (code == kSpace) return Answer::kPause;
  if (code == kStepKey) return Answer::kStep;
  if (code == 0) return console.WaitKey() == scan::kRight ? Answer::kStep : Answer::kEnd;
  return Answer::kEnd;
}

// The walk's own clock: the time it has played, pauses left out.
struct PlayClock {
  uint64_t startedAt;
  uint64_t pausedMs;
  uint64_t pausedAt;

  uint64_t Played(uint64_t now) const { return now - startedAt - pausedMs; }
};

struct Player {
  FrameStepper& frames;
  int32_t taken = 0;
  uint64_t frameStart = 0;  // when the frame on screen began to be drawn

  int32_t Total() const { return frames.Steps(); }

  void Show(uint64_t now) {
    frameStart = now;
    frames.Show(taken);
  }

  void Advance(int32_t steps, uint64_t now) {
    taken = std::min(taken + steps, Total());
    Show(now);
  }
};

}  // namespace

int32_t StepsForNextFrame(int32_t stepsLeft, uint64_t timeLeftMs, uint64_t frameMs) {
  const uint64_t framesLeft = timeLeftMs / std::max<uint64_t>(frameMs, 1);
  if (framesLeft == 0 || stepsLeft <= 0) return 0;
  const uint64_t left = static_cast<uint64_t>(stepsLeft);
  return static_cast<int32_t>((left + framesLeft - 1) / framesLeft);
}

uint32_t PlayedFrameMs(uint32_t frameMs) {
  return std::min(frameMs, kLongestFrameMs);
}

int32_t NextUntouchedFrame(int32_t taken, int32_t total, int32_t shown, uint32_t frameMs) {
  if (taken >= total) return -1;  // the last frame has held its time
  const uint64_t pace = PlayedFrameMs(frameMs);
  const uint64_t played = static_cast<uint64_t>(shown) * pace;
  const uint64_t timeLeft = played < kLongestWalkMs ? kLongestWalkMs - played : 0;
  const int32_t steps = StepsForNextFrame(total - taken, timeLeft, pace);
  return steps == 0 ? -1 : taken + steps;
}

void PlayWalk(TextConsole& console, GraphicsScreen& graphics, uint8_t vertexCount,
              const WalkTrace& trace) {
  if (console.KeyPartPending()) return;
  const uint32_t frameMs = PlayedFrameMs(trace.frameMs);
  graphics.SetPassingFrames(true);
  const auto buffers = std::make_unique<FrameStepperBuffers>();  // 1.3 MB: off the stack
  FrameStepper frames(graphics, vertexCount, *trace.inputGraph, *trace.steps, *buffers);
  Player player{frames};
  PlayClock clock{console.NowMs(), 0, 0};
  bool paused = false;
  player.Show(clock.startedAt);
  for (;;) {
    int code;
    if (paused) {
      code = console.WaitKey();
    } else {
      const uint64_t now = console.NowMs();
      const uint64_t due = player.frameStart + frameMs;
      code = console.WaitKeyWithin(due > now ? static_cast<uint32_t>(due - now) : 0);
    }
    const uint64_t now = console.NowMs();
    if (code < 0) {
      if (player.taken == player.Total()) break;  // the last frame has held its time
      const uint64_t played = clock.Played(now);
      const uint64_t timeLeft = played < kLongestWalkMs ? kLongestWalkMs - played : 0;
      // A frame lasts at least its pace, longer when it took longer to show.
      const uint64_t frameCost = std::max<uint64_t>(frameMs, now - player.frameStart);
      const int32_t steps = StepsForNextFrame(player.Total() - player.taken, timeLeft, frameCost);
      if (steps == 0) break;
      player.Advance(steps, now);
      continue;
    }
    const Answer answer = AnswerTo(console, code);
    if (answer == Answer::kEnd) break;
    if (answer == Answer::kPause && paused) {
      paused = false;
      clock.pausedMs += now - clock.pausedAt;
      player.frameStart = now;  // the frame holds its whole time again
      continue;
    }
    if (!paused) {
      paused = true;
      clock.pausedAt = now;
    }
    if (answer == Answer::kStep) {
      if (player.taken == player.Total()) break;
      player.Advance(1, now);
    }
  }
  graphics.SetPassingFrames(false);
  graphics.ClearDevice();
}
