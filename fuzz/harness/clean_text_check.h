#pragma once
// An independent check of cleaned outside text (platform/console/outside_text.h),
// shared by its fuzz target and its property test. It reads UTF-8 by the table
// of well-formed byte sequences rather than by decoding, so a fault in the
// cleaner's decoder is not repeated here.

#include <string>
#include <string_view>

// "" when `text` is well-formed UTF-8 holding no C0 control, DEL, C1 control
// or bidirectional control; else what was found and where.
std::string CleanTextFault(std::string_view text);
