#pragma once
// The checks of a translation against the default language's text: one
// table, each check with its name and a one-line explanation. A check warns;
// it never stops a save. Texts are UTF-8.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace QJ_Language {
class Codepage;
}

namespace qj::review {

enum class Check : std::uint8_t {
    Placeholders,  // %1-style placeholders differ
    Accelerators,  // & accelerators differ
    OuterBlanks,   // leading or trailing blanks differ
    LineBreaks,    // the number of line breaks differs
    EmptyText,     // empty where the default language has a text
    Codepage,      // characters the language's code page cannot hold
};

struct CheckInfo {
    Check check;
    std::string_view name;
    std::string_view explanation;
};

// Every check, in the order they are shown.
[[nodiscard]] std::span<const CheckInfo> all_Checks();
[[nodiscard]] const CheckInfo& info_Of(Check check);

// The checks a text fails, one bit per Check (bit 1 << Check). `source` is
// the default language's text; `codepage` the one the text is stored in
// (nullptr: not checked). Nothing fails for the default language itself
// (pass the same text twice) except Codepage.
using CheckMask = std::uint32_t;
[[nodiscard]] constexpr CheckMask bit_Of(Check c) {
    return CheckMask{1} << static_cast<unsigned>(c);
}
[[nodiscard]] CheckMask check_Text(std::string_view source, std::string_view text,
                                   const QJ_Language::Codepage* codepage);

// What one failed check found, in words for a tooltip or a list: "%2 is
// missing", "ж, щ".
[[nodiscard]] std::string describe_Finding(Check check, std::string_view source, std::string_view text,
                                           const QJ_Language::Codepage* codepage);

// The characters of `text` that `codepage` cannot hold (each as UTF-8), each
// once, in order of appearance.
[[nodiscard]] std::vector<std::string> unstorable_Characters(std::string_view text,
                                                             const QJ_Language::Codepage& codepage);

}  // namespace qj::review
