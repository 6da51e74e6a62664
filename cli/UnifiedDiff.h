#pragma once
// A unified diff of two texts split into lines (`diff -u` layout with three
// lines of context), from a shortest edit script found in linear space.
#include <string>
#include <string_view>
#include <vector>

namespace qjlang {

// Lines without their ends; a text ending in a line break has no empty last line.
[[nodiscard]] std::vector<std::string_view> split_Lines(std::string_view text);

// "" when both are equal; otherwise the "--- a" / "+++ b" header and the hunks.
[[nodiscard]] std::string unified_Diff(const std::vector<std::string_view>& before,
                                       const std::vector<std::string_view>& after,
                                       std::string_view label_before, std::string_view label_after,
                                       int context = 3);

}  // namespace qjlang
