#pragma once
// How far each language of a language file is: of the distinct index
// numbers, how many have a text in it, how many of those need review (a
// translation whose `modified` flag is set: its original changed after it was
// translated), and how many fail a check (TextChecks.h).
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "qj_review/TextChecks.h"

namespace QJ_Language {
class Database;
}

namespace qj::review {

struct LanguageProgress {
    std::string name;
    std::size_t translated = 0;     // numbers with a non-empty text
    std::size_t needs_review = 0;   // of those, flagged for review
    std::size_t with_warnings = 0;  // of those, failing a check
};

struct Progress {
    std::size_t numbers = 0;                  // distinct index numbers
    std::vector<LanguageProgress> languages;  // each name once, in the order of Languages
};

// The code page a language's texts are stored in; nullptr: not checked.
using CodepageFor = std::function<const QJ_Language::Codepage*(const std::string& language)>;

// One pass over the translations, each looked up once: linear in the file.
[[nodiscard]] Progress progress_Of(const QJ_Language::Database& db, const CodepageFor& codepage_for = {});

}  // namespace qj::review
