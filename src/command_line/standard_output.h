#pragma once
// Writing an answer to standard output, as coreutils do: a text that could
// not all be written, or not flushed, is an error the caller reports.

#include <string_view>

// 0 when all of `text` went out, else the error of the write or flush that failed.
int WriteOut(std::string_view text);
