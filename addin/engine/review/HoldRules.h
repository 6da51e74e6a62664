#pragma once
// The rules that tell, for a literal the keyword lists let through, whether
// it is a text for a person or something the code needs as written (a key
// string, a file name, a field name, a value compared with data...), judged
// by where it stands (the call and argument, the assignment, the comparison)
// and by its shape. One table; the first rule that applies decides, with its
// reason. A held literal is not rewritten unless the person takes it.
#include <span>
#include <string_view>

#include "engine/review/LiteralPlaces.h"

namespace QJ_Language_AddIn {

struct HoldRule {
    std::string_view name;    // stable, for tests and tools
    std::string_view reason;  // what the person reads, in the log and the review list
    bool hold = true;         // false: a place where texts for a person go (decides "take")
    bool (*applies)(const LiteralPlace& place, std::string_view value);
};

// Every rule, in the order they are tried.
[[nodiscard]] std::span<const HoldRule> hold_Rules();

// The first rule that applies to the literal at `place`, whose text for the
// running application is `value`; nullptr when none does (a text to take).
[[nodiscard]] const HoldRule* judge_Literal(const LiteralPlace& place, std::string_view value);

}  // namespace QJ_Language_AddIn
