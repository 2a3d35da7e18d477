#pragma once
// Golden screens: tests/golden/<name>.txt holds DumpScreen's text. A mismatch
// fails with a line-by-line diff. GRAPHROUTE_UPDATE_GOLDEN=1 writes the files
// instead (review them before committing).

#include <gtest/gtest.h>

#include <string>

#include "platform/console/screen.h"

enum class GoldenParts {
  kAll,        // header, text and colours
  kCellsOnly,  // text and colours: what a terminal shows
};

::testing::AssertionResult MatchesGolden(const Screen& screen, const std::string& name,
                                         GoldenParts parts = GoldenParts::kAll);

// Text and colours of a screen of the model that has no golden file of its own.
::testing::AssertionResult SameCells(const Screen& expected, const Screen& actual);

// Compares two texts line by line; "" when equal, else a readable diff.
std::string DiffLines(const std::string& expected, const std::string& actual);
