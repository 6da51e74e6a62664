#pragma once
// The person's decisions on held literals, for one project: remembered in a
// side file beside the project file, so that the next run asks only about
// literals it has not seen. A decision belongs to the file, the literal and
// the reason it was held for, not to its line: lines move as the code around
// them changes.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QJ_Language/Failure.h>

#include "engine/review/HeldLiteral.h"

namespace QJ_Language_AddIn {

class ReviewDecisions {
public:
    // The side file of the project file `project` (Invoice.vbp: Invoice.review.tsv beside it).
    [[nodiscard]] static std::string side_File(const std::string& project);

    // What was decided for this literal; Undecided when nothing was.
    [[nodiscard]] Decision decision(std::string_view file, std::string_view literal,
                                    std::string_view reason) const;
    // Records the literal's decision (Undecided forgets it); a later one replaces an earlier.
    void set(const HeldLiteral& held);
    [[nodiscard]] const std::vector<HeldLiteral>& entries() const { return entries_; }
    [[nodiscard]] bool empty() const { return entries_.empty(); }
    [[nodiscard]] bool changed() const { return changed_; }

    // Reads the side file; a missing file is no decision. Nothing changes
    // when it cannot be read whole.
    [[nodiscard]] QJ_Language::Status load(const std::string& path);
    // Writes every decision back (Take and Hold), atomically.
    [[nodiscard]] QJ_Language::Status save(const std::string& path) const;

private:
    static std::string key(std::string_view file, std::string_view literal, std::string_view reason);
    std::vector<HeldLiteral> entries_;
    std::unordered_map<std::string, std::size_t> index_;
    bool changed_ = false;
};

}  // namespace QJ_Language_AddIn
