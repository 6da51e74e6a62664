#include "qj_exchange/Formats.h"

#include <charconv>
#include <string>

#include "FormatCodecs.h"
#include "QJ_Language/LanguageCodepages.h"
#include "qj/Ascii.h"

namespace qj::exchange {

namespace {

// A codec's error as the failure its public call returns: the text as the
// codec wrote it (it names the file where one is concerned).
template <typename F>
auto guarded(QJ_Language::Category category, F&& codec) -> QJ_Language::Result<decltype(codec())> {
    try {
        return codec();
    } catch (const ExchangeError& e) {
        return QJ_Language::fail(category, e.what());
    }
}

}  // namespace

QJ_Language::Result<Format> format_OfPath(std::string_view path) {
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
    return guarded(QJ_Language::Category::Malformed,
                   [&] { return format == Format::Po ? read_Po(path) : read_Xliff(path); });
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
    if (const std::string_view known = QJ_Language::language_Tag(name); !known.empty())
        return std::string(known);
    std::string tag = "x-";
    for (char c : name)
        if (qj::is_AsciiLetter(c) && tag.size() < 10) tag += qj::ascii_Lower(c);
    return tag.size() > 2 ? tag : "und";
}

}  // namespace qj::exchange
