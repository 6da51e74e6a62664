#include "qj_exchange/Formats.h"

#include <charconv>
#include <string>

#include "FormatCodecs.h"
#include "qj/Ascii.h"

namespace qj::exchange {

Format format_OfPath(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    const std::string_view ext = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    if (qj::equals_NoCase(ext, "po") || qj::equals_NoCase(ext, "pot")) return Format::Po;
    if (qj::equals_NoCase(ext, "xlf") || qj::equals_NoCase(ext, "xliff")) return Format::Xliff;
    throw ExchangeError(std::string(path) +
                        ": not a .po or .xlf/.xliff file name (choose the format with --po or --xliff)");
}

std::string write_Catalogue(const Catalogue& catalogue, Format format) {
    return format == Format::Po ? write_Po(catalogue) : write_Xliff(catalogue);
}

Catalogue read_Catalogue(const std::string& path, Format format) {
    return format == Format::Po ? read_Po(path) : read_Xliff(path);
}

std::string context_Of(const Entry& entry) {
    return std::to_string(entry.index) + " " + entry.parameter;
}

bool read_Context(std::string_view context, Entry& entry) {
    std::int32_t index = 0;
    const auto [end, ec] = std::from_chars(context.data(), context.data() + context.size(), index);
    if (ec != std::errc() || index <= 0 || end == context.data() + context.size() || *end != ' ')
        return false;
    entry.index = index;
    entry.parameter.assign(end + 1, context.data() + context.size());
    return true;
}

std::string language_Tag(std::string_view name) {
    struct Known {
        std::string_view name, tag;
    };
    static constexpr Known kKnown[] = {
        {"English", "en"},
        {"German", "de"},
        {"French", "fr"},
        {"Italian", "it"},
        {"Spanish", "es"},
        {"Portuguese", "pt"},
        {"Dutch", "nl"},
        {"Danish", "da"},
        {"Swedish", "sv"},
        {"Norwegian", "no"},
        {"Finnish", "fi"},
        {"Icelandic", "is"},
        {"Polish", "pl"},
        {"Czech", "cs"},
        {"Slovak", "sk"},
        {"Hungarian", "hu"},
        {"Romanian", "ro"},
        {"Croatian", "hr"},
        {"Slovenian", "sl"},
        {"Russian", "ru"},
        {"Ukrainian", "uk"},
        {"Bulgarian", "bg"},
        {"Serbian", "sr"},
        {"Greek", "el"},
        {"Turkish", "tr"},
        {"Hebrew", "he"},
        {"Arabic", "ar"},
        {"Estonian", "et"},
        {"Latvian", "lv"},
        {"Lithuanian", "lt"},
        {"Vietnamese", "vi"},
        {"Thai", "th"},
        {"Japanese", "ja"},
        {"Korean", "ko"},
        {"Chinese (Simplified)", "zh-Hans"},
        {"Chinese (Traditional)", "zh-Hant"},
        {"Chinese", "zh"},
    };
    for (const Known& k : kKnown)
        if (qj::equals_NoCase(name, k.name)) return std::string(k.tag);
    std::string tag = "x-";
    for (char c : name)
        if (qj::is_AsciiLetter(c) && tag.size() < 10) tag += qj::ascii_Lower(c);
    return tag.size() > 2 ? tag : "und";
}

}  // namespace qj::exchange
