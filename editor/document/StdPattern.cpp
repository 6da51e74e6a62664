#include "StdPattern.h"

#include <array>
#include <mutex>
#include <regex>

#include "QJ_Language/Codepage.h"

namespace Babelbox {

namespace {

bool is_Word(char32_t c) {
    return c == U'_' || (c >= U'0' && c <= U'9') || QJ_Language::is_Letter(c);
}

// UTF-8 to wide characters (UTF-16 where wchar_t has 16 bits) and back.
std::wstring to_Wide(std::string_view s) {
    std::wstring out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const char32_t c = QJ_Language::next_Character(s, i);
        if constexpr (sizeof(wchar_t) == 2) {
            if (c > 0xFFFF) {
                out += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
                out += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
                continue;
            }
        }
        out += static_cast<wchar_t>(c);
    }
    return out;
}

// The library keeps its UTF-8 writer to itself; this is the same few lines.
void put_Utf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string from_Wide(std::wstring_view w) {
    std::string out;
    out.reserve(w.size());
    for (std::size_t i = 0; i < w.size(); ++i) {
        auto c = static_cast<char32_t>(w[i]);
        if (sizeof(wchar_t) == 2 && c >= 0xD800 && c < 0xDC00 && i + 1 < w.size() && w[i + 1] >= 0xDC00 &&
            w[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(w[++i]) - 0xDC00);
        put_Utf8(c, out);
    }
    return out;
}

// Lower case of the basic plane, from the library's rule, made once.
wchar_t fold(wchar_t c) {
    if (c < 0x80) return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c;
    if constexpr (sizeof(wchar_t) > 2) {
        if (static_cast<std::uint32_t>(c) > 0xFFFF) return c;
    }
    static std::array<char16_t, 0x10000> table{};
    static std::once_flag made;
    std::call_once(made, [] {
        std::string one;
        for (char32_t u = 0; u < 0x10000; ++u) {
            table[u] = static_cast<char16_t>(u);
            if (u < 0x80 || (u >= 0xD800 && u < 0xE000)) continue;
            one.clear();
            put_Utf8(u, one);
            const std::string lower = QJ_Language::lower_Case(one);
            std::size_t i = 0;
            const char32_t l = QJ_Language::next_Character(lower, i);
            if (l < 0x10000) table[u] = static_cast<char16_t>(l);
        }
    });
    return static_cast<wchar_t>(table[static_cast<std::uint32_t>(c)]);
}

// Case folding and word letters of every script for the C++ expressions.
struct Traits : std::regex_traits<wchar_t> {
    wchar_t translate_nocase(wchar_t c) const { return fold(c); }
    bool isctype(wchar_t c, char_class_type f) const {
        if (std::regex_traits<wchar_t>::isctype(c, f)) return true;
        static const wchar_t w[] = L"w";
        const char_class_type word = lookup_classname(w, w + 1);
        return (f & word) == word && c >= 0x80 && is_Word(static_cast<char32_t>(c));
    }
};
using Regex = std::basic_regex<wchar_t, Traits>;

class PlainPattern final : public TextPattern {
public:
    explicit PlainPattern(const SearchOptions& o)
        : needle_(o.match_case ? o.text : QJ_Language::lower_Case(o.text)),
          match_case_(o.match_case),
          whole_word_(o.whole_word) {}
    bool valid() const override { return !needle_.empty(); }
    std::string error() const override { return valid() ? std::string() : "Type the text to find."; }
    bool matches(std::string_view text) const override {
        std::string folded;
        std::vector<std::size_t> at;
        return next_Match(text, fold_Text(text, folded, at), at, 0).first != std::string::npos;
    }
    std::string replaced(std::string_view text, std::string_view with) const override {
        std::string folded;
        std::vector<std::size_t> at;
        const std::string_view f = fold_Text(text, folded, at);
        std::string out;
        std::size_t last = 0;  // in the text
        for (std::size_t from = 0;;) {
            const auto [begin, end] = next_Match(text, f, at, from);
            if (begin == std::string::npos) break;
            out.append(text.substr(last, at[begin] - last));
            out.append(with);
            last = at[end];
            from = end;
        }
        if (last == 0) return std::string(text);
        out.append(text.substr(last));
        return out;
    }

private:
    // The text as compared, and for each of its bytes (and its end) where
    // that character starts in the text.
    std::string_view fold_Text(std::string_view text, std::string& folded,
                               std::vector<std::size_t>& at) const {
        at.clear();
        if (match_case_) {
            at.resize(text.size() + 1);
            for (std::size_t i = 0; i <= text.size(); ++i) at[i] = i;
            return text;
        }
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t start = i;
            (void)QJ_Language::next_Character(text, i);
            const std::string lower = QJ_Language::lower_Case(text.substr(start, i - start));
            folded += lower;
            at.insert(at.end(), lower.size(), start);
        }
        at.push_back(text.size());
        return folded;
    }
    std::pair<std::size_t, std::size_t> next_Match(std::string_view text, std::string_view f,
                                                   const std::vector<std::size_t>& at,
                                                   std::size_t from) const {
        for (std::size_t p = f.find(needle_, from); p != std::string::npos; p = f.find(needle_, p + 1)) {
            const std::size_t end = p + needle_.size();
            if (!whole_word_ || (word_Edge(text, at[p], true) && word_Edge(text, at[end], false)))
                return {p, end};
        }
        return {std::string::npos, std::string::npos};
    }
    // No word character just before (or at) the position.
    static bool word_Edge(std::string_view text, std::size_t pos, bool before) {
        if (before) {
            if (pos == 0) return true;
            std::size_t start = pos - 1;
            while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
            return !is_Word(QJ_Language::next_Character(text, start));
        }
        if (pos >= text.size()) return true;
        return !is_Word(QJ_Language::next_Character(text, pos));
    }

    std::string needle_;
    bool match_case_, whole_word_;
};

class RegexPattern final : public TextPattern {
public:
    explicit RegexPattern(const SearchOptions& o) : whole_word_(o.whole_word) {
        if (o.text.empty()) {
            error_ = "Type the text to find.";
            return;
        }
        auto flags = std::regex_constants::ECMAScript;
        if (!o.match_case) flags |= std::regex_constants::icase;
        try {
            regex_ = Regex(to_Wide(o.text), flags);
            valid_ = true;
        } catch (const std::regex_error& e) {
            error_ = e.what();
        }
    }
    bool valid() const override { return valid_; }
    std::string error() const override { return error_; }
    bool matches(std::string_view text) const override {
        if (!valid_) return false;
        const std::wstring w = to_Wide(text);
        bool found = false;
        each_Match(w, [&](const Match&) {
            found = true;
            return false;
        });
        return found;
    }
    std::string replaced(std::string_view text, std::string_view with) const override {
        if (!valid_) return std::string(text);
        const std::wstring w = to_Wide(text);
        const std::wstring format = format_Of(with);
        std::wstring out;
        std::size_t last = 0;
        bool any = false;
        each_Match(w, [&](const Match& m) {
            const auto at = static_cast<std::size_t>(m.position(0));
            out.append(w, last, at - last);
            out += m.format(format);
            last = at + static_cast<std::size_t>(m.length(0));
            any = true;
            return true;
        });
        if (!any) return std::string(text);
        out.append(w, last, std::wstring::npos);
        return from_Wide(out);
    }

private:
    using Match = std::match_results<std::wstring::const_iterator>;
    // Every match, and with whole words only those with no word character
    // just before or after (a match of no letters, "%1", counts as well);
    // `take` answers whether to go on.
    template <typename Take>
    void each_Match(const std::wstring& w, Take take) const {
        using Iterator = std::regex_iterator<std::wstring::const_iterator, wchar_t, Traits>;
        for (Iterator it(w.begin(), w.end(), regex_), end; it != end; ++it) {
            const Match& m = *it;
            if (whole_word_) {
                const auto at = static_cast<std::size_t>(m.position(0));
                const std::size_t after = at + static_cast<std::size_t>(m.length(0));
                if ((at > 0 && is_Word(static_cast<char32_t>(w[at - 1]))) ||
                    (after < w.size() && is_Word(static_cast<char32_t>(w[after]))))
                    continue;
            }
            if (!take(m)) return;
        }
    }
    // \1 names a group and \\ is a backslash, as the Qt window has them; a $
    // is a letter.
    static std::wstring format_Of(std::string_view with) {
        const std::wstring w = to_Wide(with);
        std::wstring out;
        for (std::size_t i = 0; i < w.size(); ++i) {
            if (w[i] == L'$') {
                out += L"$$";
            } else if (w[i] == L'\\' && i + 1 < w.size() && w[i + 1] >= L'0' && w[i + 1] <= L'9') {
                out += L'$';
                out += w[++i];
            } else if (w[i] == L'\\' && i + 1 < w.size() && w[i + 1] == L'\\') {
                out += w[++i];
            } else {
                out += w[i];
            }
        }
        return out;
    }

    Regex regex_;
    bool valid_ = false;
    bool whole_word_ = false;
    std::string error_;
};

}  // namespace

std::shared_ptr<const TextPattern> std_Pattern(const SearchOptions& options) {
    if (options.regular_expression) return std::make_shared<RegexPattern>(options);
    return std::make_shared<PlainPattern>(options);
}

}  // namespace Babelbox
