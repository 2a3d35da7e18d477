#pragma once
// The graph picture and the terminal's picture encoders under a fuzzed graph
// and target size, shared by the fuzz target and the tests that replay the
// inputs it found. The encoders are checked when they are part of the build.
//
// Input, every missing byte read as 0:
//   byte 0      vertex count, 1 + b % 255
//   bytes 1-2   scaled width, 1 + (b1 * 256 + b2) % 1920
//   bytes 3-4   scaled height, 1 + (b3 * 256 + b4) % 1440
//   byte 5      bit 0 the scaling priority, bits 1-2 the colour mode of the text cells
//   bytes 6-7   terminal columns and rows, 1 + b each, for the cells and the kitty placement
//   byte 8      kitty image id, 1 + b
//   then pairs  edges u-v, each 1 + b % count; a pair naming one vertex twice is skipped

#include <cstddef>
#include <cstdint>
#include <string>

struct PictureRun {
  int vertexCount = 0;
  int edges = 0;
  bool encoded = false;  // the encoders were built in and ran
  std::string fault;     // the first check that failed, "" when all held
};

PictureRun RunPictureEncoders(const uint8_t* data, std::size_t size);

// Grammar checks of the encoders' output, also used on their own by the tests.
std::string SixelFault(const std::string& bytes, int width, int height);
std::string KittyFault(const std::string& bytes);
std::string CellFault(const std::string& bytes, int column, int row, int columns, int rows);
