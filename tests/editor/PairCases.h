#pragma once
// Find and replace over characters past the basic plane, which Windows'
// 16-bit wchar_t holds as surrogate pairs: every pattern engine answers these
// alike, and none ever splits a pair (half a pair saved is a corrupt text).
#include "TextSearch.h"

namespace Babelbox::test {

struct PairCase {
    SearchOptions options;
    const char* text;
    const char* with;
    const char* replaced;
};

inline const PairCase kPairCases[] = {
    {{".", true}, "a😀b", "x", "xxx"},                            // one character, never half of one
    {{"^.", true}, "😀a", "x", "xa"},                             // the rest of the pair is not left behind
    {{"😀+", true}, "😀😀!", "x", "x!"},                          // a quantifier takes the whole character
    {{"𐐀", true}, "𐐨x", "X", "Xx"},                              // case folding past the basic plane
    {{"(𐐀)", true}, "-𐐨-", "[\\1]", "-[𐐨]-"},                   // a group is the text as it is
    {{"𐐀"}, "𐐨x", "X", "Xx"},                                    // the same for a plain text
};

}  // namespace Babelbox::test
