#pragma once
// The shape of a name as code writes it: CustomerID, cust_name, orders_.
// No blank, only letters, digits and underscores, and a capital after a small
// letter or an underscore inside, which a word for a person seldom has.
#include <string_view>

namespace QJ_Language_AddIn {

[[nodiscard]] bool is_CodeName(std::string_view value);

}  // namespace QJ_Language_AddIn
