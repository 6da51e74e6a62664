#pragma once
// The keyword filters that exclude source lines from the extraction: a list's
// entries as the filters see them, the word tests of the Separated filter,
// and both filters over many lines.
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "qj/HashTable.h"

namespace QJ_Language_AddIn {

// One keyword of a list as the filters see it.
struct KeywordEntry {
    std::string Keyword;  // trimmed, lower-cased
    bool Checked = true;
    friend bool operator==(const KeywordEntry&, const KeywordEntry&) = default;
};

// The lower-cased words of a text split at single blanks (consecutive blanks
// give empty words; tabs do not separate).
[[nodiscard]] std::vector<std::string_view> split_Words(std::string_view lowered);
// Drops the first and last characters when both are double quotes.
[[nodiscard]] std::string_view strip_EnclosingQuotes(std::string_view text);
// Every "&"-separated part of the entry is one of the text's words.
[[nodiscard]] bool contains_AllWords(std::string_view text, std::string_view entry);

// Both filters over the memory lists as they stand when it is built, for
// many lines: the Separated words of a line are looked up once in a table of
// every keyword word, instead of splitting the line again per entry.
class KeywordMatcher {
public:
    KeywordMatcher(const std::vector<KeywordEntry>& instr, const std::vector<KeywordEntry>& separated);
    // The first checked Instr entry the lower-cased line contains; nullptr for none.
    [[nodiscard]] const std::string* instr(std::string_view lowered) const;
    // The first checked Separated entry that excludes the lower-cased line.
    [[nodiscard]] const std::string* separated(std::string_view lowered);

private:
    struct Entry {
        std::string keyword;
        std::vector<int> parts;  // word ids: one, or the "&" parts
        bool all = false;        // an "&" entry: every part must be present
    };
    void mark_Words(std::string_view text, std::vector<char>& present, std::vector<int>& touched);

    // Every line meets every filter: the Instr entries are found in one walk
    // over the line (the entries by their first byte, looked at only where
    // the line's next two bytes begin one), and only words that could be a
    // keyword (first and last byte, length) are looked up.
    static std::size_t pair_Of(unsigned char a, unsigned char b) { return (std::size_t{a} << 8) | b; }
    std::vector<std::string> instr_;
    std::array<std::vector<std::size_t>, 256> instr_by_first_;  // entry numbers, ascending
    std::bitset<256> instr_single_;                             // first bytes of one-byte entries
    std::bitset<65536> instr_pairs_;                            // first two bytes of the others
    std::size_t instr_empty_ = SIZE_MAX;  // the first empty entry (in every line); SIZE_MAX: none
    std::bitset<65536> word_ends_;        // first and last byte of every keyword word
    std::size_t word_min_ = SIZE_MAX, word_max_ = 0;
    std::vector<Entry> separated_;
    std::vector<std::string> words_;  // every distinct keyword word; ids index it
    std::unordered_map<std::string_view, int, qj::TextHash, qj::SameText> word_id_;
    std::vector<char> present_, present_inner_;
    std::vector<int> touched_, touched_inner_;
};

}  // namespace QJ_Language_AddIn
