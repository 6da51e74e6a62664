#pragma once
// The shape of a name as code writes it: CustomerID, cust_name, orders_.
// No blank, only letters, digits and underscores, and a capital after a small
// letter or an underscore inside, which a word for a person seldom has.
#include <string_view>

namespace QJ_Language_AddIn {

[[nodiscard]] bool is_CodeName(std::string_view value);

// The k-th name of a chain as code writes it, from its end (0: the last),
// its "$" left off, the parentheses of a call on the way skipped:
// chain_Member("rs.Fields", 1) is "rs", chain_Member("lst.List(i)", 0) "List".
// Empty when the chain has no such name.
[[nodiscard]] std::string_view chain_Member(std::string_view chain, int k);

// lblStatus, txtName, cboKind: named as code names a control, whose default
// property (Caption, Text) shows what it is given: lblStatus = "Ready".
[[nodiscard]] bool is_ControlName(std::string_view name);

}  // namespace QJ_Language_AddIn
