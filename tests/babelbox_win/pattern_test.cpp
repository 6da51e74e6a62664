// The Windows window's expressions over texts with characters past the basic
// plane, which wchar_t holds here as two units.
#include <gtest/gtest.h>

#include "../editor/PairCases.h"
#include "StdPattern.h"

namespace {

using Babelbox::SearchOptions;

TEST(StdPattern, CharactersPastTheBasicPlaneAreOneCharacterEach) {
    for (const auto& c : Babelbox::test::kPairCases)
        EXPECT_EQ(Babelbox::std_Pattern(c.options)->replaced(c.text, c.with), c.replaced) << c.options.text;
    // A bracket class lists units here: it matches no character of a pair
    // rather than half of one.
    EXPECT_EQ(Babelbox::std_Pattern({"[^a]", true})->replaced("😀", "x"), "😀");
    EXPECT_TRUE(Babelbox::std_Pattern({"😀", true})->matches("a😀"));
    EXPECT_FALSE(Babelbox::std_Pattern({"\\uDE00", true})->matches("😀"));
}

}  // namespace
