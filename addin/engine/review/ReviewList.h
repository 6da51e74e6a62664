#pragma once
// The list of held literals a window shows before the rewrite: each row a
// literal with its place and reason, taken (rewritten like any text) or held
// (left as it is). The person decides row by row or for every row of one
// reason at once. The windows are thin views over this object.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/review/HeldLiteral.h"

namespace QJ_Language_AddIn {

class ReviewList {
public:
    struct Reason {
        std::string text;
        std::size_t rows = 0;
        std::size_t taken = 0;
    };

    ReviewList() = default;
    // Rows start as given: undecided rows are held, as the rules decided,
    // but the person has not said so yet (see confirm).
    explicit ReviewList(std::vector<HeldLiteral> rows);

    [[nodiscard]] const std::vector<HeldLiteral>& rows() const { return rows_; }
    [[nodiscard]] std::size_t size() const { return rows_.size(); }
    [[nodiscard]] bool empty() const { return rows_.empty(); }
    [[nodiscard]] bool taken(std::size_t row) const { return rows_.at(row).decision == Decision::Take; }
    // The reasons in the order they first appear, with their counts.
    [[nodiscard]] const std::vector<Reason>& reasons() const { return reasons_; }
    [[nodiscard]] std::size_t taken_Count() const { return taken_; }

    // Takes or holds one row; out-of-range rows are refused (false).
    bool set_Taken(std::size_t row, bool take);
    // Takes or holds every row held for `reason`; the number of rows it changed.
    std::size_t set_TakenForReason(std::string_view reason, bool take);
    // Every row, taken or held.
    void set_TakenAll(bool take);
    // The person has seen the list and goes on: the rows not taken are held
    // by the person's decision, remembered for the next run. A list nobody
    // confirmed leaves its untouched rows undecided, to be asked again.
    void confirm();

    // "3 of 12 held literals will be rewritten".
    [[nodiscard]] std::string summary() const;

private:
    Reason* reason_Of(std::string_view text);
    std::vector<HeldLiteral> rows_;
    std::vector<Reason> reasons_;
    std::size_t taken_ = 0;
};

}  // namespace QJ_Language_AddIn
