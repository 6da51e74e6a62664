#pragma once
// A literal the keyword lists let through that the hold rules keep from the
// rewrite, and the person's decision on it. Texts are UTF-8.
#include <string>

namespace QJ_Language_AddIn {

enum class Decision { Undecided, Take, Hold };

struct HeldLiteral {
    std::string file;     // the component's file, relative to the project (its name when it has none)
    long line = 0;        // where it stood when found; decisions do not depend on it
    std::string literal;  // with its quotes and doubled quotes, as the source writes it
    std::string reason;   // the hold rule's reason
    Decision decision = Decision::Undecided;
};

}  // namespace QJ_Language_AddIn
