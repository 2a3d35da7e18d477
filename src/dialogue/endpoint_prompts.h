#pragma once
// The route's start and end vertex, each asked until it lies in 1..vertexCount.

#include <cstdint>

class TextConsole;
class DialogueTexts;

// Leaves the prompt window (18,9)-(62,13) current, background 7.
void AskEndpoints(TextConsole& console, const DialogueTexts& texts, uint8_t vertexCount,
                  uint8_t& startVertex, uint8_t& endVertex);
