#include "engine/TranslatableText.h"

#include <QJ_Language/Codepage.h>
#include <QJ_Language/LanguageFile.h>

namespace QJ_Language_AddIn {

using QJ_Language::is_Letter;
namespace {

// ASCII without a call; the rest through the library's UTF-8 reader.
char32_t next_Of(std::string_view text, std::size_t& i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
        ++i;
        return b;
    }
    return QJ_Language::next_Character(text, i);
}

}  // namespace

bool is_WithoutAlphaChar(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = next_Of(text, i);
        if (c == '#' || c == '&' || c == '@' || c == '|' || is_Letter(c)) return false;
    }
    return true;
}

bool is_LibraryCall(std::string_view line) {
    static constexpr std::string_view kCalls[] = {
        ".Translate",         ".set_Language",      ".set_LanguageFile",   ".version",
        ".get_LanguageInUse", ".load_LanguageFile", ".TranslateComponent",
    };
    for (std::string_view call : kCalls)
        if (line.find(call) != std::string_view::npos) return true;
    return false;
}

bool has_Letter(std::string_view text) {
    for (std::size_t i = 0; i < text.size();)
        if (is_Letter(next_Of(text, i))) return true;
    return false;
}

bool is_TooShort(std::string_view text, bool withoutQuotes, int minimum) {
    // Characters, not bytes: every byte but a UTF-8 continuation starts one.
    long length = 0;
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if ((b & 0xC0) != 0x80 && !(withoutQuotes && b == '"')) ++length;
    }
    return length <= minimum;
}

std::string too_LongForLanguageFile(std::string_view text) {
    // A code page never takes more bytes than UTF-8: only a long text is converted.
    if (text.size() <= QJ_Language::kMaxLanguageFileTextBytes) return {};
    const std::size_t bytes = QJ_Language::language_FileTextBytes(text);
    if (bytes <= QJ_Language::kMaxLanguageFileTextBytes) return {};
    return " ignored because it takes " + std::to_string(bytes) + " bytes, more than the " +
           std::to_string(QJ_Language::kMaxLanguageFileTextBytes) + " a language file holds";
}

}  // namespace QJ_Language_AddIn
