#include "qj_detection/LanguageGuess.h"

#include <optional>
#include <string>

#include "QJ_Language/Codepage.h"
#include "QJ_Language/Error.h"
#include "qj/Ascii.h"
#include "qj_detection/CodepageDetection.h"

namespace qj::detection {

bool wants_Guess(std::string_view language, const QJ_Language::CodepageChoice& choice) {
    return qj::ascii_Prefix(language) == language.size() && !QJ_Language::named_Codepage(language, choice);
}

const QJ_Language::Codepage* guess_LanguagePage(std::string_view sample,
                                                const QJ_Language::Codepage& fallback) {
    if (sample.empty()) return nullptr;
    const std::optional<std::string> found = detect_Codepage(sample, fallback.name());
    if (!found) return nullptr;
    try {
        const QJ_Language::Codepage* page = QJ_Language::Codepage::get(*found).get();
        return page == &fallback ? nullptr : page;
    } catch (const QJ_Language::Error&) {
        return nullptr;  // a name the detector gives that no page of ours answers to
    }
}

}  // namespace qj::detection
