#pragma once
// Pictures for a person to look at: when GRAPHROUTE_SAVE_TEST_PICTURES names a
// folder, SaveTestPicture writes the image there as <name>.png; otherwise it
// does nothing.

#include <string>

#include "platform/graphics/pixel_image.h"

void SaveTestPicture(const PixelImage& image, const std::string& name);
