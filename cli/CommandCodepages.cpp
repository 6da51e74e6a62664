#include "CommandCodepages.h"

#include <filesystem>
#include <utility>

#include "Command.h"
#include "NamedFiles.h"
#include "QJ_Language/Codepage.h"
#include "QJ_Language/CodepagesFile.h"
#include "QJ_Language/LanguageFile.h"
#include "qj/PathText.h"
#include "qj_detection/LanguageGuess.h"

namespace qjlang {

QJ_Language::CodepageChoice command_Codepages(const std::string& file) {
    QJ_Language::CodepageChoice choice = given_Codepages();
    // A pipe (standard input, a shell's <(...)) is read once, by the command.
    std::error_code error;
    if (is_StandardStream(file) || !std::filesystem::is_regular_file(qj::path_Of(file), error)) return choice;
    // The pages saved with the file come before any guess, and stay with
    // the choice: a write to another file (-o) records them beside it. A
    // side file that cannot be read is left to the command's own read,
    // which reports it.
    if (!QJ_Language::load_SavedCodepages(file, choice)) return choice;
    if (codepage_Chosen()) return choice;
    auto languages = QJ_Language::read_LanguageTextBytes(file, choice, qj::detection::kLanguageSample);
    if (!languages) return choice;
    const QJ_Language::Codepage& fallback = choice.default_Codepage();
    std::vector<std::pair<std::string, const QJ_Language::Codepage*>> guessed;
    for (const QJ_Language::LanguageTextBytes& language : languages.value()) {
        if (!qj::detection::wants_Guess(language.Name, choice)) continue;
        const QJ_Language::Codepage* page = qj::detection::guess_LanguageCodepage(language.bytes, fallback);
        if (!page) continue;
        guessed.emplace_back(language.Name, page);
        say_Detected("code page of " + language.Name, page->name(), "--language-codepage to choose");
    }
    choice.languages.insert(choice.languages.end(), guessed.begin(), guessed.end());
    return choice;
}

}  // namespace qjlang
