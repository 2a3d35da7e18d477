#pragma once
// The program's JSON read by jq, a reader written apart from our writer, so
// that a check of the output does not share the writer's mistakes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

// `filter` applied by jq -r -e (a false or null result fails) to `json`;
// `output` takes what jq printed, raw strings one a line. A failure names the
// filter, what jq said and the JSON.
::testing::AssertionResult Jq(const std::string& json, const std::string& filter,
                              std::string* output = nullptr,
                              const std::vector<std::string>& options = {});
