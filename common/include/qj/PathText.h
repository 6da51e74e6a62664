#pragma once
// File names cross between text and std::filesystem::path here, and only
// here. Text is UTF-8 in a std::string, as everywhere in the product; a path
// made from a plain std::string would read it, on Windows, byte by byte as
// the C runtime's code page (and give it back the same way), so a folder
// named in Cyrillic or Chinese would become some other, missing name.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace qj {

inline std::filesystem::path path_Of(std::string_view utf8) {
#ifdef _WIN32
    // "\\?\" before a whole name only lifts Windows' length limit;
    // std::filesystem takes it for a root of its own and normalizes it into
    // another name. The name is kept without it: the one place that hands
    // names to the system (files::wide_Path) puts it back on a long one.
    if (utf8.starts_with("\\\\?\\UNC\\")) {
        std::string share = "\\\\" + std::string(utf8.substr(8));
        return path_Of(share);
    }
    if (utf8.starts_with("\\\\?\\")) utf8.remove_prefix(4);
#endif
    return std::filesystem::path(
        std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

inline std::string text_Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// A name given relative to the current folder made whole, with "." and
// ".." taken out (as given when the current folder cannot be read).
inline std::string absolute_Text(std::string_view utf8) {
    std::error_code ec;
    const std::filesystem::path whole = std::filesystem::absolute(path_Of(utf8), ec);
    return text_Of((ec ? path_Of(utf8) : whole).lexically_normal());
}

// With forward slashes on every platform.
inline std::string generic_Text(const std::filesystem::path& path) {
    const std::u8string text = path.generic_u8string();
    return {text.begin(), text.end()};
}

}  // namespace qj
