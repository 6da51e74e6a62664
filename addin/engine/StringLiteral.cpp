/*
 * Decodes a literal's value by copying its inner characters and skipping the second quote of each
 * doubled pair.
 */
#include "engine/StringLiteral.h"

#include "engine/keywords/KeywordMatcher.h"

namespace QJ_Language_AddIn {

std::string literal_Value(std::string_view literal) {
    const std::string_view inside = strip_EnclosingQuotes(literal);
    std::string value;
    value.reserve(inside.size());
    for (std::size_t i = 0; i < inside.size(); ++i) {
        value += inside[i];
        // A lone inner quote is kept.
        if (inside[i] == '"' && i + 1 < inside.size() && inside[i + 1] == '"') ++i;
    }
    return value;
}

}  // namespace QJ_Language_AddIn
