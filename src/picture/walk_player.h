#pragma once
// Plays the recorded walk on the open graphics screen, frame by frame
// (frame_stepper.h), before the route picture. A frame holds for `frameMs`; a
// long walk advances several steps a frame, so the whole walk never plays for
// more than 20 s, however long each frame takes to show. Space pauses and
// resumes; the right arrow or "n" takes one step and pauses, the left arrow or
// "p" one step back and pauses; Home and End show the first frame and the last
// before the route picture, and pause; any other key ends the walk at once. Ctrl+Break acts as at
// every key wait. The frames are passing frames: shown, never kept. The screen is left as a start
// leaves it.
//
// A key in two parts that drew the picture has its second part still
// waiting: that part closes the picture the moment it is drawn, as always, so
// the walk is not played.

#include <cstdint>

#include "graph/graph_store.h"
#include "graph/walk_steps.h"

class TextConsole;
class GraphicsScreen;
class FrameStepper;
class VertexNameLabels;

inline constexpr uint32_t kDefaultFrameMs = 150;
inline constexpr uint32_t kLongestFrameMs = 10000;  // the first and last frame fit the 20 s
inline constexpr uint64_t kLongestWalkMs = 20000;

struct WalkTrace {
  const Graph* inputGraph;  // the graph the walk was searched in
  const WalkSteps* steps;
  uint32_t frameMs;
  // Told of every frame shown, with the stepper that showed it (its Shown()
  // and ShownStepWords()), for a view that shows the step beside the picture.
  void (*frameShown)(const FrameStepper& frames, void* context) = nullptr;
  void* context = nullptr;
};

// `names`: beside the discs of every frame (null: none).
void PlayWalk(TextConsole& console, GraphicsScreen& graphics, uint8_t vertexCount,
              const WalkTrace& trace, const VertexNameLabels* names);

// How many of `stepsLeft` the next frame takes, when `timeLeftMs` of the walk's
// time remains and a frame lasts `frameMs`: as few as lets the last frame
// still hold its time; 0 when no frame fits any more.
int32_t StepsForNextFrame(int32_t stepsLeft, uint64_t timeLeftMs, uint64_t frameMs);

// How long a frame of `frameMs` holds when played: 10 s at most.
uint32_t PlayedFrameMs(uint32_t frameMs);

// The walk played with no key touched, on a clock that showing a frame takes
// no time of: after `shown` frames, the last with `taken` of `total` steps
// behind it, the steps behind the next frame; -1 when the walk is over. What
// PlayWalk shows when every frame is drawn at once, for a recording of it.
int32_t NextUntouchedFrame(int32_t taken, int32_t total, int32_t shown, uint32_t frameMs);
