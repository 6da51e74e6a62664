/*
 * Guesses a code page for each language of a language file that has none of its own. Each guess is
 * added to a copy of the current code page choice, and that copy is installed only when at least
 * one guess was made. The file is read once here, as samples of each language's stored bytes sized
 * by the detection's sample limit.
 */
#include "DetectedLanguagePages.h"

#include <filesystem>
#include <utility>

#include "Command.h"
#include "NamedFiles.h"
#include "QJ_Language/Codepage.h"
#include "QJ_Language/LanguageCodepages.h"
#include "QJ_Language/LanguageFile.h"
#include "qj/PathText.h"
#include "qj_detection/LanguageGuess.h"

namespace qjlang {

void detect_LanguagePages(const std::string& file) {
    // A pipe (standard input, a shell's <(...)) is read once, by the command.
    std::error_code error;
    // The error_code overload of is_regular_file returns false instead of throwing when the path
    // cannot be examined, so such a path is skipped like a pipe.
    if (codepage_Chosen() || is_StandardStream(file) || !std::filesystem::is_regular_file(qj::path_Of(file), error))
        return;
    auto languages = QJ_Language::read_LanguageTextBytes(file, qj::detection::kLanguageSample);
    if (!languages) return;
    QJ_Language::CodepageChoice choice = QJ_Language::current_CodepageChoice();
    const QJ_Language::Codepage& fallback = choice.default_Page();
    bool detected = false;
    for (const QJ_Language::LanguageTextBytes& language : languages.value()) {
        if (!qj::detection::wants_Guess(language.Name, choice)) continue;
        const QJ_Language::Codepage* page = qj::detection::guess_LanguagePage(language.bytes, fallback);
        // A null guess leaves that language on the default page, and nothing is said about it.
        if (!page) continue;
        choice.languages.emplace_back(language.Name, page);
        say_Detected("code page of " + language.Name, page->name(), "--language-codepage to choose");
        detected = true;
    }
    // The global choice is replaced only when something was guessed; otherwise the current choice
    // stays exactly as it was.
    if (detected) QJ_Language::set_CodepageChoice(std::move(choice));
}

}  // namespace qjlang
