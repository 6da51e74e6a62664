#pragma once
// Which code page each language column of the open file is read and saved
// in, and why: the translator's choice for this file, the choice saved with
// the file (its side file NAME.lan.codepages, which every reader takes), the
// library's table of language names, a guess from the language's stored
// texts, or the file's default. The library keeps the rule
// (language_Codepage) and is handed these choices; this only keeps them and
// says where each answer came from.
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "QJ_Language/Failure.h"
#include "QJ_Language/LanguageCodepages.h"
#include "QJ_Language/Records.h"

namespace qj_dialogs {
class SettingsStore;
}

namespace Babelbox {

enum class CodepageSource { Chosen, Saved, Table, Detected, FileDefault };

struct ColumnCodepage {
    const QJ_Language::Codepage* page = nullptr;
    CodepageSource source = CodepageSource::FileDefault;
};

// The words shown after a page's name: "(your choice)", "(detected)", ...
[[nodiscard]] std::string_view describe_Source(CodepageSource source);

class ColumnCodepages {
public:
    using Choices = std::vector<std::pair<std::string, const QJ_Language::Codepage*>>;

    // The process default (Codepage::current()) and no choices.
    ColumnCodepages();
    // Starts over for a file: its default page, the choices remembered for it
    // and those saved with it (which win over a remembered one).
    void reset(const QJ_Language::Codepage& file_default, Choices chosen = {}, Choices saved = {});
    // The translator's choice for `language`; it replaces an earlier choice or a guess.
    void choose(const std::string& language, const QJ_Language::Codepage& page);
    // A guess for a language that nothing else names.
    void set_Detected(const std::string& language, const QJ_Language::Codepage& page);

    [[nodiscard]] ColumnCodepage of(std::string_view language) const;
    [[nodiscard]] const QJ_Language::Codepage& file_Default() const { return *default_; }
    [[nodiscard]] const Choices& chosen() const { return chosen_; }
    [[nodiscard]] const Choices& saved() const { return saved_; }
    // What the library's readers and writers are given: the choices, then the
    // guesses, and the saved choices (so the library does not read them again).
    [[nodiscard]] QJ_Language::CodepageChoice library_Choice() const;

private:
    const QJ_Language::Codepage* default_;
    Choices chosen_, saved_, detected_;
};

// "Russian — code page windows-1251 (from the language table)".
[[nodiscard]] std::string describe_ColumnCodepage(std::string_view language, const ColumnCodepage& page);

// Guesses the code page of each language of `db` (as read in `pages`) that
// neither the translator nor the table names, from its texts beyond ASCII
// (as stored: the default page gives back the bytes it read), and reads
// those texts again in the page guessed. A guess that reads them as the
// file default does is left out.
void detect_Codepages(QJ_Language::ConfigurationFile& db, ColumnCodepages& pages);

// The two halves of detect_Codepages, so that the guess, which only reads the
// texts, can run while they are shown: the pages guessed by language, and
// their reading applied to `db` and `pages`.
using GuessedCodepages = std::unordered_map<std::string, const QJ_Language::Codepage*>;
[[nodiscard]] GuessedCodepages guess_Codepages(std::span<const QJ_Language::Translations> texts,
                                               std::span<const QJ_Language::Languages> languages,
                                               const ColumnCodepages& pages);
void apply_Guesses(QJ_Language::ConfigurationFile& db, ColumnCodepages& pages,
                   const GuessedCodepages& guessed);

// The choices an earlier Babelbox remembered for a file (one key per path in
// section "CodePages"), before they were saved with the file; names of pages
// this build does not know are left out. A save empties the file's key.
[[nodiscard]] ColumnCodepages::Choices load_Choices(qj_dialogs::SettingsStore& store,
                                                    const std::string& path);
// False when the store could not be written.
bool save_Choices(qj_dialogs::SettingsStore& store, const std::string& path,
                  const ColumnCodepages::Choices& choices);

// The Windows ANSI code pages a translator chooses among.
[[nodiscard]] const std::vector<std::string>& ansi_Codepages();
// A page as the lists show it, with the script it is for: "windows-949
// Korean"; the name alone for a page that is not one of those.
[[nodiscard]] std::string codepage_Caption(std::string_view name);

// The Windows ANSI code pages that hold every text of `language` in `db`
// and its name: the table's page for the name first, then the others in
// order; empty when none does.
[[nodiscard]] std::vector<const QJ_Language::Codepage*> holding_Codepages(
    const QJ_Language::ConfigurationFile& db, const std::string& language);
// The first of them, or null.
[[nodiscard]] const QJ_Language::Codepage* suggest_Codepage(const QJ_Language::ConfigurationFile& db,
                                                            const std::string& language);

}  // namespace Babelbox
