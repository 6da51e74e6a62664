// The word tests of the Separated filter and both filters over many lines.
#include "engine/keywords/KeywordMatcher.h"

#include <QJ_Language/Codepage.h>

namespace QJ_Language_AddIn {
using QJ_Language::lower_Case;

// Splitting stops only when no blank is left, so an empty text gives one empty word and a trailing
// blank gives an empty last word; "a  b" gives "a", "" and "b".
std::vector<std::string_view> split_Words(std::string_view lowered) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = lowered.find(' ', start);
        words.push_back(lowered.substr(start, blank - start));
        if (blank == std::string_view::npos) return words;
        start = blank + 1;
    }
}

std::string_view strip_EnclosingQuotes(std::string_view text) {
    // A lone quote is left as it is, since its first and last characters are the same one.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

bool contains_AllWords(std::string_view text, std::string_view entry) {
    const std::string lowered = lower_Case(strip_EnclosingQuotes(text));
    // The views in words point into lowered, which lives until the function returns.
    const std::vector<std::string_view> words = split_Words(lowered);
    const std::string parts = lower_Case(entry);
    std::size_t start = 0;
    for (;;) {
        // Example: entry "msgbox&error" against "\"Call MsgBox Error\"" finds both parts among
        // call, msgbox and error, so the result is true; an empty part, as in "a&&b", matches only
        // a text with two blanks in a row.
        const std::size_t amp = parts.find('&', start);
        const std::string_view part = std::string_view(parts).substr(start, amp - start);
        bool found = false;
        for (std::string_view word : words)
            if (word == part) {
                found = true;
                break;
            }
        if (!found) return false;
        if (amp == std::string::npos) return true;
        start = amp + 1;
    }
}

KeywordMatcher::KeywordMatcher(const std::vector<KeywordEntry>& instr,
                               const std::vector<KeywordEntry>& separated) {
    // Unchecked entries are dropped, so the entry numbers used below count checked entries only.
    for (const KeywordEntry& entry : instr)
        if (entry.Checked) instr_.push_back(entry.Keyword);
    for (std::size_t i = 0; i < instr_.size(); ++i) {
        const std::string& k = instr_[i];
        if (k.empty()) {
            // An empty entry is contained in every line; only the first one is kept because
            // instr() wants the smallest number.
            if (instr_empty_ == SIZE_MAX) instr_empty_ = i;
            continue;
        }
        const auto first = static_cast<unsigned char>(k[0]);
        // Numbers are pushed in ascending order, which lets instr() stop a bucket at its first
        // hit.
        instr_by_first_[first].push_back(i);
        // A one-byte entry can match at the line's last byte, so it is flagged by that byte alone;
        // longer entries are flagged by their first two bytes.
        if (k.size() == 1)
            instr_single_.set(first);
        else
            instr_pairs_.set(pair_Of(first, static_cast<unsigned char>(k[1])));
    }
    // Ids first, views into words_ after: the vector no longer moves then.
    std::unordered_map<std::string, int, qj::TextHash, qj::SameText> ids;
    const auto id_Of = [&](std::string_view word) {
        // Each distinct word gets the next id the first time it is seen; a repeated word reuses
        // its id.
        const auto [it, added] = ids.emplace(std::string(word), static_cast<int>(words_.size()));
        if (added) words_.emplace_back(word);
        return it->second;
    };
    for (const KeywordEntry& entry : separated) {
        if (!entry.Checked) continue;
        Entry e;
        e.keyword = entry.Keyword;
        e.all = entry.Keyword.find('&') != std::string::npos;
        if (!e.all) {
            e.parts.push_back(id_Of(entry.Keyword));
        } else {
            std::size_t start = 0;
            for (;;) {
                const std::size_t amp = entry.Keyword.find('&', start);
                e.parts.push_back(id_Of(std::string_view(entry.Keyword).substr(start, amp - start)));
                if (amp == std::string::npos) break;
                start = amp + 1;
            }
        }
        separated_.push_back(std::move(e));
    }
    // The keys of word_id_ are views into words_, which no longer grows here.
    for (std::size_t i = 0; i < words_.size(); ++i) {
        word_id_.emplace(words_[i], static_cast<int>(i));
        const std::string& w = words_[i];
        if (!w.empty())
            word_ends_.set(
                pair_Of(static_cast<unsigned char>(w.front()), static_cast<unsigned char>(w.back())));
        // With no Separated words word_min_ stays SIZE_MAX, so mark_Words finds no candidate at
        // all.
        word_min_ = std::min(word_min_, words_[i].size());
        word_max_ = std::max(word_max_, words_[i].size());
    }
    // One flag per word id; the flags are all zero between calls to separated().
    present_.assign(words_.size(), 0);
    present_inner_.assign(words_.size(), 0);
}

const std::string* KeywordMatcher::instr(std::string_view lowered) const {
    // The first entry of the list that the line contains, whatever its place
    // in the line: the smallest entry number found anywhere.
    std::size_t best = instr_empty_;
    const std::size_t n = lowered.size();
    // The walk ends as soon as entry 0 is found, since nothing can beat it.
    for (std::size_t p = 0; p < n && best != 0; ++p) {
        const auto first = static_cast<unsigned char>(lowered[p]);
        // Positions where neither a one-byte entry nor a known pair starts are skipped without
        // looking at any bucket.
        if (!instr_single_.test(first) &&
            (p + 1 == n || !instr_pairs_.test(pair_Of(first, static_cast<unsigned char>(lowered[p + 1])))))
            continue;
        for (const std::size_t i : instr_by_first_[first]) {
            // An entry numbered at or above the best so far cannot improve it. Example: entries
            // "ab" (0) and "b" (1) on line "xab": at p=1 entry 0 matches and the walk stops, so
            // "b" is never compared.
            if (i >= best) break;
            const std::string& keyword = instr_[i];
            if (lowered.size() - p >= keyword.size() && lowered.compare(p, keyword.size(), keyword) == 0) {
                best = i;
                break;
            }
        }
    }
    return best == SIZE_MAX ? nullptr : &instr_[best];
}

void KeywordMatcher::mark_Words(std::string_view text, std::vector<char>& present,
                                std::vector<int>& touched) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = text.find(' ', start);
        const std::string_view word = text.substr(start, blank - start);
        // The length and end-byte tests run before the hash lookup.
        const bool candidate =
            word.size() >= word_min_ && word.size() <= word_max_ &&
            // An empty word passes the length test only when a keyword word is empty.
            (word.empty() || word_ends_.test(pair_Of(static_cast<unsigned char>(word.front()),
                                                     static_cast<unsigned char>(word.back()))));
        if (candidate) {
            const auto it = word_id_.find(word);
            // A word that occurs twice in a line is recorded once in touched, so the reset grows
            // only with the line's distinct keyword words.
            if (it != word_id_.end() && !present[static_cast<std::size_t>(it->second)]) {
                present[static_cast<std::size_t>(it->second)] = 1;
                touched.push_back(it->second);
            }
        }
        if (blank == std::string_view::npos) return;
        start = blank + 1;
    }
}

// The method writes the member scratch vectors, which is why it is not const; they are all zero
// again when it returns.
const std::string* KeywordMatcher::separated(std::string_view lowered) {
    if (separated_.empty()) return nullptr;
    if (lowered.size() == 1 && lowered.front() == '"') return nullptr;  // nothing left to split
    const std::string_view words = strip_EnclosingQuotes(lowered);
    const bool has_Blank = words.find(' ') != std::string_view::npos;
    // The "&" test drops enclosing quotes once more (contains_AllWords).
    const std::string_view inner = strip_EnclosingQuotes(words);
    // Single-word entries are tested against the words with one pair of quotes dropped, "&"
    // entries against those with a second pair dropped too. Example: "\"\"call msgbox\"\"" gives
    // "\"call" and "msgbox\"" for the first test and call and msgbox for the second.
    mark_Words(words, present_, touched_);
    const bool same = inner.size() == words.size();
    // When no second pair was dropped, the first marks serve both tests.
    if (!same && has_Blank) mark_Words(inner, present_inner_, touched_inner_);
    const std::vector<char>& all_present = same ? present_ : present_inner_;
    // Nothing was marked, so returning here needs no reset.
    if (touched_.empty() && touched_inner_.empty()) return nullptr;  // no keyword word in the line

    const std::string* found = nullptr;
    // Entries are tried in list order; the first match wins.
    for (const Entry& e : separated_) {
        bool match = false;
        if (!e.all) {
            match = present_[static_cast<std::size_t>(e.parts[0])] != 0;
        } else if (has_Blank) {
            match = true;
            for (int part : e.parts)
                if (!all_present[static_cast<std::size_t>(part)]) {
                    match = false;
                    break;
                }
        }
        if (match) {
            found = &e.keyword;
            break;
        }
    }
    // Only the touched ids are cleared, restoring all-zero flags without a pass over every word.
    for (int id : touched_) present_[static_cast<std::size_t>(id)] = 0;
    for (int id : touched_inner_) present_inner_[static_cast<std::size_t>(id)] = 0;
    touched_.clear();
    touched_inner_.clear();
    return found;
}

}  // namespace QJ_Language_AddIn
