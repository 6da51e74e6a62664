#pragma once
// Which code page holds the texts of each language of a language file: the
// one rule every reader and writer of language files asks. A language's
// texts are stored in its own Windows code page, so that one file can hold
// English, Russian, Greek and Japanese side by side; everything else in the
// file (names, the file name, the version) is in the file's default code
// page, and a file whose languages all share that page is written exactly as
// before.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QJ_Language/Codepage.h"
#include "QJ_Language/Export.h"
#include "QJ_Language/Failure.h"
#include "QJ_Language/Records.h"

namespace QJ_Language {

// The user's choices for one file. Code pages live as long as the process
// (Codepage::get keeps them), so plain pointers are safe here.
struct CodepageChoice {
    // The file's default code page; null for Codepage::current().
    const Codepage* file_default = nullptr;
    // Explicit choices per language name (letter case and blanks around the
    // name do not matter); they win over the built-in table.
    std::vector<std::pair<std::string, const Codepage*>> languages;
    // The choices saved with the file, in its side file NAME.lan.codepages
    // (CodepagesFile.h): below the explicit ones, above the built-in table.
    // Unset, a read or write of a language file by path takes them from the
    // side file beside it; set (even empty), they are used as given.
    std::optional<std::vector<std::pair<std::string, const Codepage*>>> saved;
    // Write a character the code page lacks as "?" instead of refusing the
    // save (the old behaviour, only on request).
    bool lossy = false;

    CodepageChoice() = default;
    // One default and no explicit choices.
    CodepageChoice(const Codepage& default_page)
        : file_default(&default_page) {}  // NOLINT: a page is a choice

    [[nodiscard]] QJ_LANGUAGE_EXPORT const Codepage& default_Codepage() const;
};

// The code page the built-in table gives a language name, in English or in
// its own script ("Russian", "Русский", "Chinese (Simplified)", "日本語"), or
// null for a name the table does not know. A name with a region in
// parentheses ("Russian (Ukraine)") is looked up without it when the whole
// name is not in the table.
QJ_LANGUAGE_EXPORT const Codepage* table_Codepage(std::string_view language);

// The IETF language tag ("ru", "zh-Hans") the same table gives a language
// name, for formats that name languages so; empty for a name it does not know.
QJ_LANGUAGE_EXPORT std::string_view language_Tag(std::string_view language);

// The code page a language has by name: the user's explicit choice, else the
// choice saved with the file, else the built-in table; null when only the
// file's default is left (whoever knows nothing better may then guess from
// the texts).
QJ_LANGUAGE_EXPORT const Codepage* named_Codepage(std::string_view language, const CodepageChoice& choice);

// The code page of language `language` (UTF-8) of a file: the user's explicit
// choice, else the choice saved with the file, else the built-in table, else
// the file's default.
QJ_LANGUAGE_EXPORT const Codepage& language_Codepage(std::string_view language, const CodepageChoice& choice);

// Adds "LANGUAGE=CODEPAGE" (split at the last "=") to `choice`; a Usage
// failure, `choice` unchanged, for a missing "=", an empty name or an
// unknown code page.
QJ_LANGUAGE_EXPORT Status add_LanguageCodepage(std::string_view assignment, CodepageChoice& choice);

// A text of a language file that its code page cannot hold.
struct UnstorableText {
    std::string language;    // the translation's language; empty for a name or header field
    std::int32_t index = 0;  // the translation's index number (Object.iniID)
    std::string parameter;   // the index's name (Object.Name), or the field ("Languages(2).Name")
    std::string characters;  // the characters the code page lacks, each once (UTF-8)
    std::string codepage;    // the code page's name
};

// Every text of `db` that its code page under `choice` cannot hold, in file order.
QJ_LANGUAGE_EXPORT std::vector<UnstorableText> unstorable_Texts(const ConfigurationFile& db,
                                                                const CodepageChoice& choice);

// The message a refused save gives: how many texts, and each (up to a
// screenful) with its language, index and characters.
QJ_LANGUAGE_EXPORT std::string describe_Unstorable(const std::vector<UnstorableText>& texts);

}  // namespace QJ_Language
