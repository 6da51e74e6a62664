#pragma once
// qjlang's exit statuses, and the one place a failure's category chooses
// one: 2 when the request itself cannot be used, 1 for every failure of the
// work (a file missing, refused, damaged or too large, text a code page
// cannot hold, a read or write that failed).
#include "QJ_Language/Failure.h"

namespace qjlang {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

constexpr int exit_Status(QJ_Language::Category category) {
    using QJ_Language::Category;
    switch (category) {
        case Category::Usage:
            return kExitUsage;
        case Category::Io:
        case Category::NotFound:
        case Category::Access:
        case Category::Truncated:
        case Category::Malformed:
        case Category::TooLarge:
        case Category::Unstorable:
            return kExitFailure;
    }
    return kExitFailure;
}

}  // namespace qjlang
