/*
 * Keeps a project's decisions on held literals in a list, plus a hash index keyed by file, literal
 * and reason, so a lookup ignores the line. set adds or replaces an entry and marks the store
 * changed. load reads the side file into a fresh store and moves it in only when every row parsed,
 * so a failed read leaves the current decisions as they were. save writes the decided entries
 * back.
 */
#include "engine/review/ReviewDecisions.h"

#include <filesystem>

#include "engine/review/ReviewFile.h"
#include "qj/PathText.h"

namespace QJ_Language_AddIn {

std::string ReviewDecisions::side_File(const std::string& project) {
    // replace_extension swaps only the last extension: Invoice.vbp becomes Invoice.review.tsv, and
    // a name without one gets it appended.
    std::filesystem::path path = qj::path_Of(project);
    path.replace_extension(".review.tsv");
    return qj::text_Of(path);
}

// The '\0' separators keep the parts apart: ("ab","c","r") and ("a","bc","r") give different keys.
std::string ReviewDecisions::key(std::string_view file, std::string_view literal, std::string_view reason) {
    std::string k;
    k.reserve(file.size() + literal.size() + reason.size() + 2);
    k += file;
    k += '\0';
    k += literal;
    k += '\0';
    k += reason;
    return k;
}

Decision ReviewDecisions::decision(std::string_view file, std::string_view literal,
                                   std::string_view reason) const {
    const auto it = index_.find(key(file, literal, reason));
    return it == index_.end() ? Decision::Undecided : entries_[it->second].decision;
}

void ReviewDecisions::set(const HeldLiteral& held) {
    const std::string k = key(held.file, held.literal, held.reason);
    const auto it = index_.find(k);
    if (it != index_.end()) {
        HeldLiteral& entry = entries_[it->second];
        // Same decision and same line: there is nothing to record, so changed_ stays as it was.
        if (entry.decision == held.decision && entry.line == held.line) return;
        entry.decision = held.decision;
        entry.line = held.line;
        changed_ = true;
        return;
    }
    // An unknown literal that is still undecided is not stored. A known one set to Undecided stays
    // in the list, decision then returns Undecided, and save leaves it out.
    if (held.decision == Decision::Undecided) return;
    index_.emplace(k, entries_.size());
    entries_.push_back(held);
    changed_ = true;
}

QJ_Language::Status ReviewDecisions::load(const std::string& path) {
    std::error_code ec;
    // The error_code form of exists returns false when the check itself fails, so that case also
    // counts as no file and no decisions.
    if (!std::filesystem::exists(qj::path_Of(path), ec)) return QJ_Language::Ok{};
    auto rows = read_ReviewFile(path);
    if (!rows) return rows.error();
    ReviewDecisions loaded;
    for (const HeldLiteral& row : rows.value()) loaded.set(row);
    // Rows just read are not a change, so a plain load does not ask for a save.
    loaded.changed_ = false;
    *this = std::move(loaded);
    return QJ_Language::Ok{};
}

QJ_Language::Status ReviewDecisions::save(const std::string& path) const {
    std::vector<HeldLiteral> decided;
    decided.reserve(entries_.size());
    for (const HeldLiteral& e : entries_)
        if (e.decision != Decision::Undecided) decided.push_back(e);
    return write_ReviewFile(path, decided, true);
}

}  // namespace QJ_Language_AddIn
