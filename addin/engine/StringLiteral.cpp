#include "engine/StringLiteral.h"

namespace QJ_Language_AddIn {

std::string literal_Value(std::string_view literal) {
    if (literal.size() >= 2 && literal.front() == '"' && literal.back() == '"')
        literal = literal.substr(1, literal.size() - 2);
    std::string value;
    value.reserve(literal.size());
    for (std::size_t i = 0; i < literal.size(); ++i) {
        value += literal[i];
        if (literal[i] == '"' && i + 1 < literal.size() && literal[i + 1] == '"') ++i;
    }
    return value;
}

}  // namespace QJ_Language_AddIn
