#include "UnstorableWords.h"

#include <cstdio>

namespace Babelbox {

std::string unstorable_Heading(std::size_t texts) {
    return "Nothing was saved: " + std::to_string(texts) + (texts == 1 ? " text holds" : " texts hold") +
           " characters that the code page of " + (texts == 1 ? "its language" : "their languages") +
           " cannot hold. Change that code page, or go back and edit the texts (marked in the grid).";
}

std::string spell_Characters(const std::string& characters) {
    std::string out;
    std::size_t i = 0;
    while (i < characters.size()) {
        const std::size_t start = i;
        const char32_t c = QJ_Language::next_Character(characters, i);
        char code[16];
        std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(c));
        if (!out.empty()) out += ", ";
        out += characters.substr(start, i - start) + " (U+" + code + ")";
    }
    return out;
}

std::string suggestion_Text(const std::string& language, const QJ_Language::Codepage* page) {
    if (language.empty())
        return "These are names of the file itself, stored in its default code page: "
               "change them to characters it holds.";
    if (page) return page->name() + " holds every text of " + language + ".";
    return "No Windows code page holds every text of " + language + ": go back and edit the texts listed.";
}

}  // namespace Babelbox
