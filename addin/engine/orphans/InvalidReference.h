#pragma once
// The rule of the code search: which Translate calls of a line name an index
// by a quoted literal, and which index the runtime reads from it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QJ_Language_AddIn {

struct LiteralReference {
    // The index as the runtime's Val reads the literal (blanks skipped, an
    // optional sign, digits); nullopt past the 32-bit range.
    std::optional<std::int32_t> index;
    // The literal's leading digits as written, with its minus sign; "0" when
    // it has none.
    std::string digits;
};

// The literal of a Translate argument, read as the runtime reads it.
[[nodiscard]] LiteralReference read_LiteralReference(std::string_view literal);

struct LineReferences {
    // Each MyQJ_Language.Translate("...") of the line in order (blanks
    // allowed before the quote); an argument that is no quoted literal is
    // passed over.
    std::vector<LiteralReference> calls;
    // A literal is never closed: the calls before it are listed, and the
    // search of the module ends there.
    bool unterminated = false;
};
[[nodiscard]] LineReferences literal_References(std::string_view line);

}  // namespace QJ_Language_AddIn
