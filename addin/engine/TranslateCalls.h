#pragma once
// The MyQJ_Language.Translate("N") calls of a code line, as the run writes
// them: the indexes they name.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace QJ_Language_AddIn {

// The number N of an entry whose call reads Translate("N"): N written as
// the entry's number is (digits, no leading zero, a minus sign for a
// negative one); nullopt for any other text.
inline std::optional<std::int32_t> plain_Number(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const std::string_view digits = text.front() == '-' ? text.substr(1) : text;
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0') || text == "-0") return std::nullopt;
    return value;
}

// Calls visit(N) for every MyQJ_Language.Translate("N") of the line whose N
// is a plain number.
template <typename Visit>
void visit_TranslateCalls(std::string_view line, Visit&& visit) {
    constexpr std::string_view open = "MyQJ_Language.Translate(\"";
    for (std::size_t p = line.find(open); p != std::string_view::npos; p = line.find(open, p + 1)) {
        const std::size_t from = p + open.size();
        const std::size_t close = line.find('"', from);
        if (close == std::string_view::npos) return;
        if (close + 1 < line.size() && line[close + 1] == ')')
            if (const auto n = plain_Number(line.substr(from, close - from))) visit(*n);
    }
}

}  // namespace QJ_Language_AddIn
