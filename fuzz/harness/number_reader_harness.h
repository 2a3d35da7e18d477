#pragma once
// The number reader under fuzzed keys, shared by its fuzz target and the tests
// that replay the inputs it found.
//
// Input: the first byte chooses, bit by bit (cycling), ReadNumber (0) or
// ReadNumberLine (1) for each call; every later byte is one key: '\n' is Enter,
// 0xFE a key without a character code (the next byte its scan code), 0xFF
// Ctrl+Break, any other byte the character key of that code (so 8, 27, 1, 4, 6,
// 19 and 13 are the line editor's own keys).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct NumberReaderRun {
  std::vector<int32_t> values;  // every number a call returned, in order
  int exitCode = -1;            // how the program ended; -1 when the keys ran out
  std::string fault;            // the first check that failed, "" when all held
};

NumberReaderRun RunNumberReader(const uint8_t* data, std::size_t size);
