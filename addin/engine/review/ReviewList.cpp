/*
 * Holds the rows of a review list together with per-reason counts and a total of taken rows. The
 * constructor builds these once, and each setter keeps them in step, so a window can show the
 * counts without recounting. Reasons are listed in the order they first appear among the rows.
 */
#include "engine/review/ReviewList.h"

#include <unordered_map>

namespace QJ_Language_AddIn {

ReviewList::ReviewList(std::vector<HeldLiteral> rows) : rows_(std::move(rows)) {
    std::unordered_map<std::string, std::size_t> seen;
    for (HeldLiteral& row : rows_) {
        // The map holds each reason's index in reasons_; a reason seen for the first time gets a
        // new entry with zero counts.
        auto [it, fresh] = seen.emplace(row.reason, reasons_.size());
        if (fresh) reasons_.push_back({row.reason, 0, 0});
        Reason& reason = reasons_[it->second];
        ++reason.rows;
        if (row.decision == Decision::Take) {
            ++reason.taken;
            ++taken_;
        }
    }
}

ReviewList::Reason* ReviewList::reason_Of(std::string_view text) {
    for (Reason& r : reasons_)
        if (r.text == text) return &r;
    return nullptr;
}

bool ReviewList::set_Taken(std::size_t row, bool take) {
    if (row >= rows_.size()) return false;
    HeldLiteral& h = rows_[row];
    const bool was = h.decision == Decision::Take;
    h.decision = take ? Decision::Take : Decision::Hold;
    // Counts move only when a row's take state flips; an undecided row set to Hold changes its
    // decision but no count.
    if (was != take) {
        // Never null here, because the constructor entered every row's reason.
        Reason* reason = reason_Of(h.reason);
        if (take) {
            ++taken_;
            ++reason->taken;
        } else {
            --taken_;
            --reason->taken;
        }
    }
    return true;
}

std::size_t ReviewList::set_TakenForReason(std::string_view reason, bool take) {
    Reason* r = reason_Of(reason);
    if (!r) return 0;
    std::size_t changed = 0;
    for (HeldLiteral& h : rows_) {
        if (h.reason != reason) continue;
        const bool was = h.decision == Decision::Take;
        h.decision = take ? Decision::Take : Decision::Hold;
        // Only flips are counted: for a reason with 3 rows, 1 of them taken, taking all returns 2
        // and raises its taken count to 3.
        if (was != take) ++changed;
    }
    if (take) {
        r->taken += changed;
        taken_ += changed;
    } else {
        r->taken -= changed;
        taken_ -= changed;
    }
    return changed;
}

void ReviewList::set_TakenAll(bool take) {
    for (HeldLiteral& h : rows_) h.decision = take ? Decision::Take : Decision::Hold;
    for (Reason& r : reasons_) r.taken = take ? r.rows : 0;
    taken_ = take ? rows_.size() : 0;
}

void ReviewList::confirm() {
    for (HeldLiteral& h : rows_)
        if (h.decision == Decision::Undecided) h.decision = Decision::Hold;
}

std::string ReviewList::summary() const {
    // A single row reads "1 of 1 held literal will be rewritten".
    return std::to_string(taken_) + " of " + std::to_string(rows_.size()) +
           (rows_.size() == 1 ? " held literal" : " held literals") + " will be rewritten";
}

}  // namespace QJ_Language_AddIn
