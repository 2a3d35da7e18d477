#pragma once
// Golden pictures: tests/golden/<name>.png, a 640 x 480 PNG a person can open,
// compared pixel for pixel. A mismatch names how many pixels differ and the
// first few, and writes the actual picture beside the build for a look.
// GRAPHROUTE_UPDATE_GOLDEN=1 writes the golden instead.

#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/pixel_image.h"

::testing::AssertionResult MatchesGoldenPicture(const PixelImage& image, const std::string& name);
