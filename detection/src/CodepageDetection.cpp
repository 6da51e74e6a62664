#include "qj_detection/CodepageDetection.h"

#include <string>

#include "DetectorCalls.h"
#include "QJ_Language/Codepage.h"
#include "qj/Ascii.h"

namespace qj::detection {

namespace {

// Detector names -> the Windows code page that holds those texts as a
// Windows program of that language wrote them. The ISO and other names are
// the detectors' words for texts that the Windows code page of the same
// script reads the same way (or nearly: the Windows one is what VB wrote).
struct Mapping {
    std::string_view detected, windows;
};
constexpr Mapping kMappings[] = {
    {"WINDOWS-1250", "windows-1250"},
    {"ISO-8859-2", "windows-1250"},
    {"WINDOWS-1251", "windows-1251"},
    {"WINDOWS-1252", "windows-1252"},
    {"ISO-8859-1", "windows-1252"},
    {"ISO-8859-15", "windows-1252"},
    {"WINDOWS-1253", "windows-1253"},
    {"ISO-8859-7", "windows-1253"},
    {"WINDOWS-1254", "windows-1254"},
    {"ISO-8859-9", "windows-1254"},
    {"WINDOWS-1255", "windows-1255"},
    {"ISO-8859-8", "windows-1255"},
    {"WINDOWS-1256", "windows-1256"},
    {"WINDOWS-1257", "windows-1257"},
    {"ISO-8859-13", "windows-1257"},
    {"WINDOWS-1258", "windows-1258"},
    {"TIS-620", "874"},
    {"ISO-8859-11", "874"},
    {"WINDOWS-874", "874"},
    {"SHIFT_JIS", "932"},
    {"GB18030", "936"},
    {"GB2312", "936"},
    {"GBK", "936"},
    {"EUC-KR", "949"},
    {"UHC", "949"},
    {"BIG5", "950"},
    {"CP932", "932"},
    {"CP936", "936"},
    {"CP949", "949"},
    {"CP950", "950"},
    {"CP874", "874"},
    // Cyrillic text from a Windows program is windows-1251 whatever a
    // detector makes of a few lines of it (mostly small letters, which the
    // Mac and the ISO pages place where windows-1251 does).
    {"MAC-CYRILLIC", "windows-1251"},
    {"ISO-8859-5", "windows-1251"},
    {"IBM855", "windows-1251"},
    {"IBM866", "windows-1251"},
    {"KOI8-R", "windows-1251"},
};

std::optional<std::string> windows_CodepageOf(const std::string& answer) {
    for (const Mapping& m : kMappings)
        if (qj::equals_NoCase(answer, m.detected)) return std::string(m.windows);
    // MLang's numbers for the single-byte Windows code pages.
    if (answer.size() == 6 && answer.starts_with("CP125") && qj::is_Digit(answer[5]))
        return "windows-" + answer.substr(2);
    return std::nullopt;
}

// The sample as a code page reads it; nullopt for a code page this build cannot read.
std::optional<std::string> read_As(std::string_view sample, std::string_view codepage) {
    const QJ_Language::Codepage* page = QJ_Language::Codepage::find(codepage);
    if (!page) return std::nullopt;
    return page->decode(sample);
}

}  // namespace

void Sample::add_Text(std::string_view bytes) {
    std::size_t start = 0;
    while (start < bytes.size() && !full()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        if (!qj::is_Ascii(line)) {
            bytes_.append(line);
            bytes_ += '\n';
        }
        start = end + 1;
    }
}

std::optional<std::string> detect_Codepage(std::string_view sample, std::string_view preferred) {
    if (qj::is_Ascii(sample)) return std::nullopt;
    std::optional<std::string> guess = windows_CodepageOf(detector_Answer(sample));
    if (!guess || qj::equals_NoCase(*guess, preferred)) return guess;
    const std::optional<std::string> as_guess = read_As(sample, *guess);
    const std::optional<std::string> as_preferred = read_As(sample, preferred);
    if (as_guess && as_preferred && *as_guess == *as_preferred) return std::string(preferred);
    return guess;
}

std::string describe_Choice(const std::string& codepage, bool detected, std::string_view how_to_choose) {
    return codepage + (detected ? " (detected; " : " (") + std::string(how_to_choose) + ")";
}

}  // namespace qj::detection
