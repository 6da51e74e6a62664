#pragma once
// VB string literals as code writes them: "Say ""Hi""" stands for Say "Hi".
#include <string>
#include <string_view>

namespace QJ_Language_AddIn {

// What the running application gets from a literal: its enclosing quotes
// removed, each doubled quote made single.
[[nodiscard]] std::string literal_Value(std::string_view literal);

}  // namespace QJ_Language_AddIn
