#pragma once
// The held literals of a component's code, found without changing it: what
// the window puts to the person before the rewrite.
#include <string>
#include <vector>

#include "engine/review/HeldLiteral.h"

namespace QJ_Language_AddIn {

class KeywordMatcher;
class ReviewDecisions;
class VBComponent;

// The name a component's held literals give as their file: its file
// relative to the project file's folder, else the component's name.
[[nodiscard]] std::string held_FileLabel(VBComponent& component, const std::string& projectFile);

// Appends the literals of the component's code that the rules hold and
// `decided` knows nothing of, in order. Lines that cannot be read are skipped.
void scan_Held(VBComponent& component, const std::string& file, KeywordMatcher& matcher,
               const ReviewDecisions& decided, std::vector<HeldLiteral>& out);

}  // namespace QJ_Language_AddIn
