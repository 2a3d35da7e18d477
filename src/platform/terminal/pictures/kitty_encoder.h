#pragma once
// The kitty graphics protocol for a scaled picture: 24-bit RGB, zlib
// compressed, base64 in chunks of at most 4096 bytes (every chunk but the last
// a multiple of 4). The first chunk carries the keys: transmit and show
// (a=T), the image id, the cells to cover (c, r) when given, q=2 so the terminal sends no
// replies into our input, C=1 so the cursor stays put. Later chunks carry only
// m, 1 while more follow and 0 on the last.

#include <cstdint>
#include <string>

#include "platform/terminal/pictures/picture_scaling.h"

// Appends the chunks to `out`; nothing for an empty image. `columns` or `rows`
// of 0 leaves that key out, and the image keeps its own size that way.
void EncodeKitty(const ScaledImage& image, uint32_t imageId, int columns, int rows,
                 std::string& out);

// Appends the deletion of image `imageId`; uppercase I frees its data too.
void KittyDelete(uint32_t imageId, std::string& out);
