#pragma once
// Characters that look alike but are others: a text typed or pasted from a
// system that maps the Japanese, Chinese and Korean standards its own way
// holds 〜 (WAVE DASH), ‖ or − (MINUS SIGN) where a Windows code page holds
// ～ (FULLWIDTH TILDE), ∥ and － (FULLWIDTH HYPHEN-MINUS): the page lacks
// the character, yet holds the form Windows shows for it. A text refused
// for such a character is refused with that form suggested. Texts are UTF-8.
#include <string>
#include <string_view>
#include <vector>

namespace QJ_Language {
class Codepage;
}

namespace qj::review {

struct FormSuggestion {
    std::string character;  // the character the page lacks
    std::string form;       // the form of it the page holds
};

// The form `codepage` holds of a character (UTF-8, one character) it lacks;
// empty when the character has none there.
[[nodiscard]] std::string windows_Form(std::string_view character, const QJ_Language::Codepage& codepage);

// For each character of `text` the page lacks (each once, in order of first
// sight) that has a form the page holds.
[[nodiscard]] std::vector<FormSuggestion> suggest_Forms(std::string_view text,
                                                        const QJ_Language::Codepage& codepage);

// `text` with every character that has such a form replaced by it; other
// characters the page lacks stay as they are.
[[nodiscard]] std::string with_WindowsForms(std::string_view text, const QJ_Language::Codepage& codepage);

}  // namespace qj::review
