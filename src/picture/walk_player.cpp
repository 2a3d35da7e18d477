#include "picture/walk_player.h"

#include <algorithm>
#include <memory>

#include "graph/walk_replay.h"
#include "picture/frame_stepper.h"
#include "platform/console/key_event.h"
#include "platform/console/text_console.h"
#include "platform/graphics/graphics_screen.h"

namespace {

enum class Answer : uint8_t { kPause, kStep, kStepBack, kFirst, kLast, kEnd };

// The walk's keys; a key in two parts is read whole. Any other key ends the walk.
struct WalkKey {
  int code;  // the character code, 0 for a key in two parts
  int scan;  // its second part
  Answer answer;
};
constexpr WalkKey kWalkKeys[] = {
    {' ', 0, Answer::kPause},
    {'n', 0, Answer::kStep},
    {'p', 0, Answer::kStepBack},
    {0, scan::kRight, Answer::kStep},
    {0, scan::kLeft, Answer::kStepBack},
    {0, scan::kHome, Answer::kFirst},
    {0, scan::kEnd, Answer::kLast},
};

// The frame a stepping key shows, from frame `taken` of a walk of `total` steps.
int32_t FrameAfter(Answer answer, int32_t taken, int32_t total) {
  switch (answer) {
    case Answer::kStep:
      return taken + 1;
    case Answer::kStepBack:
      return taken - 1;
    case Answer::kFirst:
      return 0;
    case Answer::kLast:
      return total;
    case Answer::kPause:
    case Answer::kEnd:
      break;
  }
  return taken;
}

Answer AnswerTo(TextConsole& console, int code) {
  const int scan = code == 0 ? console.WaitKey() : 0;
  for (const WalkKey& key : kWalkKeys)
    if (key.code == code && key.scan == scan) return key.answer;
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
  const WalkTrace& trace;
  int32_t taken = 0;
  uint64_t frameStart = 0;  // when the frame on screen began to be drawn

  int32_t Total() const { return frames.Steps(); }

  void Show(uint64_t now) {
    frameStart = now;
    frames.Show(taken);
    if (trace.frameShown != nullptr) trace.frameShown(frames, trace.context);
  }

  void Advance(int32_t steps, uint64_t now) {
    taken = std::min(taken + steps, Total());
    Show(now);
  }

  void GoTo(int32_t frame, uint64_t now) {
    frame = std::clamp(frame, 0, Total());
    if (frame == taken) return;  // already shown: at the first frame, say, going back
    taken = frame;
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
              const WalkTrace& trace, const VertexNameLabels* names) {
  if (console.KeyPartPending()) return;
  const uint32_t frameMs = PlayedFrameMs(trace.frameMs);
  graphics.SetPassingFrames(true);
  const auto buffers = std::make_unique<FrameStepperBuffers>();  // 1.6 MB: off the stack
  FrameStepper frames(graphics, vertexCount, *trace.inputGraph, *trace.steps, *buffers, names);
  Player player{frames, trace};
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
    if (answer == Answer::kStep && player.taken == player.Total()) break;
    if (answer != Answer::kPause)
      player.GoTo(FrameAfter(answer, player.taken, player.Total()), now);
  }
  graphics.SetPassingFrames(false);
  graphics.ClearDevice();
}
