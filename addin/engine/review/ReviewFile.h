#pragma once
// The review list as a file: tab-separated text, or JSON when the file's
// name ends in ".json". Columns file, line, literal, reason, and, in a list
// of decisions (and the project's side file), decision: "take" or "hold".
// The format is described in docs/review-list.md.
#include <string>
#include <string_view>
#include <vector>

#include <QJ_Language/Failure.h>

#include "engine/review/HeldLiteral.h"

namespace QJ_Language_AddIn {

enum class ReviewFormat { Tsv, Json };

// JSON for a name ending in ".json" (any case), else TSV.
[[nodiscard]] ReviewFormat review_Format(std::string_view path);

// The list's text; the decision column only when `decisions`.
[[nodiscard]] std::string format_Review(const std::vector<HeldLiteral>& held, ReviewFormat format,
                                        bool decisions);

// The rows of a list; `file` names it in failures. A row without a decision
// (or with an empty one) reads as Undecided; an unknown decision, a missing
// column or a line that is not a number is refused with where it stands.
[[nodiscard]] QJ_Language::Result<std::vector<HeldLiteral>> parse_Review(std::string_view text,
                                                                         ReviewFormat format,
                                                                         const std::string& file);

// Reads and parses the file at `path`; writes it atomically.
[[nodiscard]] QJ_Language::Result<std::vector<HeldLiteral>> read_ReviewFile(const std::string& path);
[[nodiscard]] QJ_Language::Status write_ReviewFile(const std::string& path,
                                                   const std::vector<HeldLiteral>& held, bool decisions);

}  // namespace QJ_Language_AddIn
