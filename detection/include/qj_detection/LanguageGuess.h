#pragma once
// Which code page a language of a language file was written in, when nobody
// said: the rule qjlang's commands and Babelbox share.
#include <cstddef>
#include <string_view>

#include "QJ_Language/LanguageCodepages.h"

namespace qj::detection {

// A few dozen kilobytes of a language's letters make a sure guess, and the
// detector's time grows with what it is given.
constexpr std::size_t kLanguageSample = std::size_t{32} << 10;

// Whether a language is worth a guess: `choice` leaves it to the file's
// default (neither the user nor the built-in table names its page) and its
// name is ASCII (a name beyond ASCII was read in the page its own bytes
// agree with, which a guess must not overrule).
[[nodiscard]] bool wants_Guess(std::string_view language, const QJ_Language::CodepageChoice& choice);

// The page a language's stored texts beyond ASCII (`sample`, as the file
// holds them) are likeliest in; null when there is nothing to tell or the
// guess reads them as `fallback`, the file's default, does.
[[nodiscard]] const QJ_Language::Codepage* guess_LanguageCodepage(std::string_view sample,
                                                                  const QJ_Language::Codepage& fallback);

}  // namespace qj::detection
