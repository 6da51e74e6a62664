#include "qj_detection/LanguageGuess.h"

#include <optional>
#include <string>

#include "QJ_Language/Codepage.h"
#include "qj/Ascii.h"
#include "qj_detection/CodepageDetection.h"

namespace qj::detection {

bool wants_Guess(std::string_view language, const QJ_Language::CodepageChoice& choice) {
    return qj::is_Ascii(language) && !QJ_Language::named_Codepage(language, choice);
}

const QJ_Language::Codepage* guess_LanguageCodepage(std::string_view sample,
                                                    const QJ_Language::Codepage& fallback) {
    if (sample.empty()) return nullptr;
    const std::optional<std::string> found = detect_Codepage(sample, fallback.name());
    if (!found) return nullptr;
    // A name the detector gives that no page of ours answers to is no guess.
    const QJ_Language::Codepage* page = QJ_Language::Codepage::find(*found);
    return page == &fallback ? nullptr : page;
}

}  // namespace qj::detection
