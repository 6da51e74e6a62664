#include "qj_review/WindowsForms.h"

#include "QJ_Language/Codepage.h"
#include "qj/Ascii.h"
#include "qj_review/TextChecks.h"

namespace qj::review {

namespace {

// Pairs of characters that the East Asian standards and Windows map one
// byte sequence to: each is the other's form where a page holds only one
// (932 holds ～ ∥ － ￠ ￡ ￢ ― ￤ ￣; 936 holds ～ and —; and so on).
struct FormPair {
    std::string_view a, b;
};
constexpr FormPair kPairs[] = {
    {"\u301C", "\uFF5E"},  // WAVE DASH, FULLWIDTH TILDE
    {"\u2016", "\u2225"},  // DOUBLE VERTICAL LINE, PARALLEL TO
    {"\u2212", "\uFF0D"},  // MINUS SIGN, FULLWIDTH HYPHEN-MINUS
    {"\u00A2", "\uFFE0"},  // CENT SIGN, FULLWIDTH CENT SIGN
    {"\u00A3", "\uFFE1"},  // POUND SIGN, FULLWIDTH POUND SIGN
    {"\u00AC", "\uFFE2"},  // NOT SIGN, FULLWIDTH NOT SIGN
    {"\u00A6", "\uFFE4"},  // BROKEN BAR, FULLWIDTH BROKEN BAR
    {"\u203E", "\uFFE3"},  // OVERLINE, FULLWIDTH MACRON
    {"\u2014", "\u2015"},  // EM DASH, HORIZONTAL BAR
};

}  // namespace

std::string windows_Form(std::string_view character, const QJ_Language::Codepage& codepage) {
    for (const FormPair& p : kPairs) {
        const std::string_view other = character == p.a ? p.b : character == p.b ? p.a : std::string_view();
        if (!other.empty() && !codepage.can_Encode(character) && codepage.can_Encode(other))
            return std::string(other);
    }
    return {};
}

std::vector<FormSuggestion> suggest_Forms(std::string_view text, const QJ_Language::Codepage& codepage) {
    std::vector<FormSuggestion> out;
    if (qj::is_Ascii(text)) return out;
    for (std::string& c : unstorable_Characters(text, codepage))
        if (std::string form = windows_Form(c, codepage); !form.empty())
            out.push_back({std::move(c), std::move(form)});
    return out;
}

std::string with_WindowsForms(std::string_view text, const QJ_Language::Codepage& codepage) {
    const std::vector<FormSuggestion> forms = suggest_Forms(text, codepage);
    if (forms.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t at = i;
        (void)QJ_Language::next_Character(text, i);
        const std::string_view c = text.substr(at, i - at);
        const FormSuggestion* use = nullptr;
        for (const FormSuggestion& f : forms)
            if (f.character == c) use = &f;
        out += use ? std::string_view(use->form) : c;
    }
    return out;
}

}  // namespace qj::review
