/*
 * Builds the refused save's texts: a heading worded for the count, the characters spelled with
 * their code points plus any Windows form to use instead, and a sentence proposing a code page.
 */
#include "UnstorableWords.h"

#include <cstdio>

#include "ColumnCodepages.h"
#include "qj_review/WindowsForms.h"

namespace Babelbox {

std::string unstorable_Heading(std::size_t texts) {
    // A count of 1 reads "1 text holds … its language"; any other count, 0 included, takes the
    // plural.
    return "Nothing was saved: " + std::to_string(texts) + (texts == 1 ? " text holds" : " texts hold") +
           " characters that the code page of " + (texts == 1 ? "its language" : "their languages") +
           " cannot hold. Change that code page, or go back and edit the texts (marked in the grid).";
}

namespace {
std::string spell_Character(std::string_view c) {
    std::size_t i = 0;
    const char32_t code = QJ_Language::next_Character(c, i);
    char hex[16];
    // %04X pads to at least four hex digits, giving U+00E9 for a small code, while a larger code
    // keeps all of its digits.
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(code));
    return std::string(c) + " (U+" + hex + ")";
}
}  // namespace

std::string spell_Characters(const std::string& characters, const std::string& codepage) {
    // An unknown page name leaves page null, and then no Windows form is offered.
    const QJ_Language::Codepage* page = QJ_Language::Codepage::find(codepage);
    std::string out;
    std::size_t i = 0;
    while (i < characters.size()) {
        const std::size_t start = i;
        (void)QJ_Language::next_Character(characters, i);
        const std::string_view c = std::string_view(characters).substr(start, i - start);
        if (!out.empty()) out += "; ";
        out += spell_Character(c);
        if (const std::string form = page ? qj::review::windows_Form(c, *page) : std::string(); !form.empty())
            out += ", use " + spell_Character(form);
    }
    return out;
}

std::string suggestion_Text(const std::string& language, const QJ_Language::Codepage* page) {
    if (language.empty())
        return "These are names of the file itself, stored in its default code page: "
               "change them to characters it holds.";
    if (page) return codepage_Caption(page->name()) + " holds every text of " + language + ".";
    return "No Windows code page holds every text of " + language + ": go back and edit the texts listed.";
}

}  // namespace Babelbox
