/*
 * Public entry points of the exchange formats, plus helpers that both the PO and XLIFF codecs
 * share. format_OfPath chooses a format from a file's extension. write_Catalogue and
 * parse_Catalogue pass the work to the matching codec through guarded, which turns a thrown
 * ExchangeError into a failure: Unstorable when writing, Malformed when reading. read_Catalogue
 * only loads the bytes and hands them to parse_Catalogue. The other functions serve the codecs: a
 * character check that names every refused text, reference escaping, reading references, index
 * numbers and contexts into an entry, and language tags.
 */
#include "qj_exchange/Formats.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "FormatCodecs.h"
#include "QJ_Language/Codepage.h"
#include "QJ_Language/LanguageCodepages.h"
#include "qj/Ascii.h"
#include "qj/FileIO.h"

namespace qj::exchange {

namespace {

// A codec's error as the failure its public call returns: the text as the
// codec wrote it (it names the file where one is concerned).
template <typename F>
auto guarded(QJ_Language::Category category, F&& codec) -> QJ_Language::Result<decltype(codec())> {
    // Only ExchangeError is caught; any other exception passes through to the caller.
    try {
        return codec();
    } catch (const ExchangeError& e) {
        return QJ_Language::fail(category, e.what());
    }
}

}  // namespace

QJ_Language::Result<Format> format_OfPath(std::string_view path) {
    // The extension follows the last dot: "de.PO" gives Po, and a name without a dot gets an empty
    // extension and fails.
    const std::size_t dot = path.rfind('.');
    const std::string_view ext = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    if (qj::equals_NoCase(ext, "po") || qj::equals_NoCase(ext, "pot")) return Format::Po;
    if (qj::equals_NoCase(ext, "xlf") || qj::equals_NoCase(ext, "xliff")) return Format::Xliff;
    return QJ_Language::fail(
        QJ_Language::Category::Usage,
        std::string(path) + ": not a .po or .xlf/.xliff file name (choose the format with --po or --xliff)");
}

QJ_Language::Result<std::string> write_Catalogue(const Catalogue& catalogue, Format format) {
    return guarded(QJ_Language::Category::Unstorable,
                   [&] { return format == Format::Po ? write_Po(catalogue) : write_Xliff(catalogue); });
}

QJ_Language::Result<Catalogue> read_Catalogue(const std::string& path, Format format) {
    // The user named the file: a pipe handed over (standard input) is read too.
    auto bytes = qj::read_File(path, kMaxExchangeBytes, nullptr, qj::HandedPipes::Read);
    if (!bytes) return std::move(bytes.error());
    return parse_Catalogue(bytes.value(), path, format);
}

QJ_Language::Result<Catalogue> parse_Catalogue(std::string_view bytes, const std::string& name,
                                               Format format) {
    // Bytes handed in directly never went through read_File's cap, so the limit is checked again,
    // as TooLarge, before any codec runs.
    if (bytes.size() > kMaxExchangeBytes)
        return QJ_Language::fail(QJ_Language::Category::TooLarge,
                                 name + ": refused: larger than " + std::to_string(kMaxExchangeBytes) +
                                     " bytes, the most an exchange file may hold");
    return guarded(QJ_Language::Category::Malformed,
                   [&] { return format == Format::Po ? read_Po(bytes, name) : read_Xliff(bytes, name); });
}

const char* not_Unicode(char32_t c) {
    if (c == 0) return "NUL";
    if (c >= 0xD800 && c < 0xE000) return "a byte that is no character in the text's code page";
    return nullptr;
}

void check_Carried(const Catalogue& catalogue, const char* format, CharacterCheck can_Carry) {
    // Every text is named, not only the first: the translator mends them all at once.
    constexpr std::size_t kListed = 20;
    std::size_t refused = 0;
    std::string list;
    // Each text reports only its first refused character and then returns, so refused counts
    // texts, not characters. An entry's source and target are counted separately.
    auto check = [&](const Entry& e, const std::string& text, const char* which) {
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t at = i;
            const char32_t c = QJ_Language::next_Character(text, i);
            const char* why = can_Carry(c);
            if (!why) continue;
            // Only the first 20 texts are listed, but all of them are counted.
            if (refused++ < kListed) {
                char code[48];
                if (c >= 0xDC80 && c <= 0xDCFF)
                    std::snprintf(code, sizeof code, "byte 0x%02X", static_cast<unsigned>(c - 0xDC00));
                else
                    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
                list += "\n  index " + std::to_string(e.index) + " (" + e.parameter + "), " + which +
                        " at character " +
                        std::to_string(QJ_Language::utf8_Length(std::string_view(text).substr(0, at)) + 1) +
                        ": " + code + ", " + why;
            }
            return;
        }
    };
    for (const Entry& e : catalogue.entries) {
        check(e, e.source, "the original");
        check(e, e.target, "the translation");
    }
    if (refused == 0) return;
    // With 23 refused texts, 20 are listed, followed by "and 3 more".
    if (refused > kListed) list += "\n  and " + std::to_string(refused - kListed) + " more";
    throw ExchangeError(std::to_string(refused) + (refused == 1 ? " text" : " texts") +
                        " cannot be written in " + format + ":" + list);
}

std::string escape_Reference(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        // Letters, digits and "_.-~[]()/:,@" stay as they are and a blank becomes '+'. Every other
        // byte becomes %XX in upper case, including '+', '%', '#' and each byte of a multi-byte
        // character, so "a b#" becomes "a+b%23".
        if (qj::is_AsciiLetter(ch) || (b >= '0' && b <= '9') ||
            std::string_view("_.-~[]()/:,@").find(ch) != std::string_view::npos) {
            out += ch;
        } else if (ch == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

std::string unescape_Reference(std::string_view text) {
    auto hex = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                      : -1;
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool read_Index(std::string_view text, Entry& entry) {
    std::int32_t index = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
    // The whole text must be a positive number that fits in 32 bits: "17x", "0", "-3" and a
    // leading blank or '+' all fail, and a failure leaves the entry untouched.
    if (ec != std::errc() || end != text.data() + text.size() || index <= 0) return false;
    entry.index = index;
    // An index alone carries no parameter, so apply_Catalogue skips its name check.
    entry.parameter.clear();
    return true;
}

bool read_Reference(std::string_view reference, Entry& entry) {
    // The split is at the last colon because ':' is never escaped and may occur in the parameter:
    // "A:B:17" gives parameter "A:B" and index 17. A colon at position 0 would leave an empty
    // parameter and is refused.
    const std::size_t colon = reference.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || !read_Index(reference.substr(colon + 1), entry))
        return false;
    entry.parameter = unescape_Reference(reference.substr(0, colon));
    return true;
}

std::string context_Of(const Entry& entry) {
    return std::to_string(entry.index) + " " + entry.parameter;
}

bool read_Context(std::string_view context, Entry& entry) {
    std::int32_t index = 0;
    const auto [end, ec] = std::from_chars(context.data(), context.data() + context.size(), index);
    // The text must be a positive number followed by exactly one blank. The parameter is
    // everything after that blank and may be empty or hold blanks: "17 Project1.Form1.Caption"
    // gives 17 and "Project1.Form1.Caption", and "17" alone fails.
    if (ec != std::errc() || index <= 0 || end == context.data() + context.size() || *end != ' ')
        return false;
    entry.index = index;
    entry.parameter.assign(end + 1, context.data() + context.size());
    return true;
}

std::string language_Tag(std::string_view name) {
    // A name missing from the table gets "x-" plus at most eight of its ASCII letters in lower
    // case, so "Foo Bar" gives "x-foobar". A name with no ASCII letters gets "und".
    if (const std::string_view known = QJ_Language::language_Tag(name); !known.empty())
        return std::string(known);
    std::string tag = "x-";
    for (char c : name)
        if (qj::is_AsciiLetter(c) && tag.size() < 10) tag += qj::ascii_Lower(c);
    return tag.size() > 2 ? tag : "und";
}

}  // namespace qj::exchange
