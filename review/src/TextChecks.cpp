/*
 * Compares a translation with the default language's text of the same number and sets one bit for
 * each kind of difference, then turns a set bit into a readable finding. check_Text only sets
 * bits, and describe_Finding recomputes the same counts through the same helpers, so what it
 * reports matches the bit. The code page check needs no source text; every other check is skipped
 * when the source is empty, and a blank translation of a non-blank source reports only EmptyText
 * alongside any code page finding.
 */
#include "qj_review/TextChecks.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "QJ_Language/Codepage.h"
#include "qj/Ascii.h"
#include "qj_review/WindowsForms.h"

namespace qj::review {

namespace {

// info_Of indexes this array by a Check's numeric value, so the entry at position n must describe
// the Check whose value is n.
constexpr CheckInfo kChecks[] = {
    {Check::Placeholders, "Placeholders",
     "The %1-style placeholders differ from the default language's text."},
    {Check::Accelerators, "Accelerator", "The & accelerator key differs from the default language's text."},
    {Check::OuterBlanks, "Blanks", "Leading or trailing blanks differ from the default language's text."},
    {Check::LineBreaks, "Line breaks", "The number of line breaks differs from the default language's text."},
    {Check::EmptyText, "Empty", "The text is empty where the default language has one."},
    {Check::Codepage, "Code page", "The language's code page cannot hold some characters of the text."},
};

// "%1", "%12": the placeholders of a text, sorted (a text may repeat one).
std::vector<std::string_view> placeholders_Of(std::string_view s) {
    std::vector<std::string_view> out;
    // In "%1 of %12%" this finds "%1" and "%12"; the final '%' has no digit after it and is
    // skipped.
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] != '%' || !qj::is_Digit(s[i + 1])) continue;
        std::size_t end = i + 1;
        while (end < s.size() && qj::is_Digit(s[end])) ++end;
        out.push_back(s.substr(i, end - i));
        // Jumps past the digits just read, since the loop's ++i then lands on the character after
        // them.
        i = end - 1;
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The accelerators: an & before any character but another & ("&&" shows one &).
std::size_t accelerators_Of(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] != '&') continue;
        // "&&File" counts 0, "&File &Edit" counts 2 and "&&&x" counts 1; a trailing lone & counts
        // nothing.
        if (s[i + 1] != '&') ++n;
        ++i;
    }
    return n;
}

std::size_t leading_Blanks(std::string_view s) {
    // Only spaces count as blanks, not tabs; an all-space text counts its whole length here and in
    // trailing_Blanks, so "   " gives 3 and 3.
    const std::size_t i = s.find_first_not_of(' ');
    return i == std::string_view::npos ? s.size() : i;
}

std::size_t trailing_Blanks(std::string_view s) {
    const std::size_t i = s.find_last_not_of(' ');
    return i == std::string_view::npos ? s.size() : s.size() - 1 - i;
}

// CR LF, a lone LF and a lone CR each break a line once.
std::size_t line_Breaks(std::string_view s) {
    // For example, "a\r\nb\nc\rd" has 3 breaks.
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            ++n;
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else if (s[i] == '\n') {
            ++n;
        }
    }
    return n;
}

// "%2, %3": the items of `a` that `b` lacks (both sorted).
std::string missing_From(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b) {
    std::vector<std::string_view> missing;
    // Counts multiplicity: a = {"%1", "%1"} and b = {"%1"} give "%1", so a repeated placeholder
    // dropped once is reported.
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(missing));
    std::string out;
    for (std::string_view m : missing) out += (out.empty() ? "" : ", ") + std::string(m);
    return out;
}

// "〜 U+301C".
std::string spell_Character(std::string_view c) {
    std::size_t i = 0;
    // Only the first character is spelled; "%04X" pads to four digits but allows more, as in
    // U+1F600.
    const char32_t code = QJ_Language::next_Character(c, i);
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(code));
    return std::string(c) + " " + hex;
}

std::string count_Words(std::size_t n, const char* one, const char* many) {
    // For example, 1 gives "1 accelerator" and 0 gives "0 accelerators".
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::span<const CheckInfo> all_Checks() {
    return kChecks;
}

const CheckInfo& info_Of(Check check) {
    return kChecks[static_cast<std::size_t>(check)];
}

std::vector<std::string> unstorable_Characters(std::string_view text, const QJ_Language::Codepage& codepage) {
    // The code page's own check, which knows double-byte pages too.
    std::vector<std::string> out;
    std::string bytes, missing;
    // Pure ASCII text is taken as storable without asking the page; otherwise the page's missing
    // bytes are split into single UTF-8 characters.
    if (qj::is_Ascii(text) || codepage.encode_Checked(text, bytes, missing)) return out;
    std::size_t i = 0;
    while (i < missing.size()) {
        const std::size_t at = i;
        (void)QJ_Language::next_Character(missing, i);
        out.emplace_back(missing.substr(at, i - at));
    }
    return out;
}

CheckMask check_Text(std::string_view source, std::string_view text, const QJ_Language::Codepage* codepage) {
    CheckMask mask = 0;
    // This bit is set before the source is looked at, so it applies even when the default text is
    // empty.
    if (codepage && !unstorable_Characters(text, *codepage).empty()) mask |= bit_Of(Check::Codepage);
    if (source.empty()) return mask;
    // A blank translation of a non-blank source skips the remaining comparisons.
    if (qj::is_Blank(text) && !qj::is_Blank(source)) return mask | bit_Of(Check::EmptyText);
    // Placeholders are collected only when one of the two texts holds a '%'.
    if (source.find('%') != std::string_view::npos || text.find('%') != std::string_view::npos)
        if (placeholders_Of(source) != placeholders_Of(text)) mask |= bit_Of(Check::Placeholders);
    if (accelerators_Of(source) != accelerators_Of(text)) mask |= bit_Of(Check::Accelerators);
    if (leading_Blanks(source) != leading_Blanks(text) || trailing_Blanks(source) != trailing_Blanks(text))
        mask |= bit_Of(Check::OuterBlanks);
    if (line_Breaks(source) != line_Breaks(text)) mask |= bit_Of(Check::LineBreaks);
    return mask;
}

std::string describe_Finding(Check check, std::string_view source, std::string_view text,
                             const QJ_Language::Codepage* codepage) {
    switch (check) {
        case Check::Placeholders: {
            const auto a = placeholders_Of(source), b = placeholders_Of(text);
            // `missing` lists placeholders in the default text but not in this one, and `added`
            // the reverse.
            const std::string missing = missing_From(a, b), added = missing_From(b, a);
            std::string out;
            if (!missing.empty()) out = "missing: " + missing;
            if (!added.empty())
                out += (out.empty() ? "" : "; ") + std::string("not in the default text: ") + added;
            return out;
        }
        case Check::Accelerators:
            // For example: "the default text has 1 accelerator, this one 0".
            return "the default text has " +
                   count_Words(accelerators_Of(source), "accelerator", "accelerators") + ", this one " +
                   std::to_string(accelerators_Of(text));
        case Check::OuterBlanks:
            return "leading blanks " + std::to_string(leading_Blanks(text)) + " (default " +
                   std::to_string(leading_Blanks(source)) + "), trailing " +
                   std::to_string(trailing_Blanks(text)) + " (default " +
                   std::to_string(trailing_Blanks(source)) + ")";
        case Check::LineBreaks:
            return count_Words(line_Breaks(text), "line break", "line breaks") + ", the default text " +
                   std::to_string(line_Breaks(source));
        case Check::EmptyText:
            // Quotes the first 60 bytes of the default text, with an ellipsis when it is longer.
            return "the default text is \"" + std::string(source.substr(0, 60)) +
                   (source.size() > 60 ? "…" : "") + "\"";
        case Check::Codepage: {
            if (!codepage) return {};
            // A character whose Windows form the page holds says which to use.
            // Each with its code, which reads where no font draws it.
            std::string out;
            for (const std::string& c : unstorable_Characters(text, *codepage)) {
                out += (out.empty() ? "" : ", ") + spell_Character(c);
                if (const std::string form = windows_Form(c, *codepage); !form.empty())
                    out += ", use " + spell_Character(form);
            }
            // For example: "〜 U+301C, use ～ U+FF5E (code page " followed by the page's name and a
            // closing parenthesis.
            return out + " (code page " + codepage->name() + ")";
        }
    }
    // A Check value outside the cases above gives an empty description.
    return {};
}

}  // namespace qj::review
