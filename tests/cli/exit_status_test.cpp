// qjlang's exit status for each category of failure: only a request that
// cannot be used ends with 2 (as a bad command line does); every failure of
// the work ends with 1, whatever its kind.
#include <gtest/gtest.h>

#include "ExitStatus.h"

namespace {

using QJ_Language::Category;

TEST(ExitStatus, EachCategoryHasItsStatus) {
    const struct {
        Category category;
        int status;
    } cases[] = {
        {Category::Io, 1},         {Category::NotFound, 1},  {Category::Access, 1},
        {Category::Truncated, 1},  {Category::Malformed, 1}, {Category::TooLarge, 1},
        {Category::Unstorable, 1}, {Category::Usage, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qjlang::exit_Status(c.category), c.status) << static_cast<int>(c.category);
    static_assert(qjlang::exit_Status(Category::Usage) == qjlang::kExitUsage);
    static_assert(qjlang::exit_Status(Category::NotFound) == qjlang::kExitFailure);
}

}  // namespace
