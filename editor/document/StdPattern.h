#pragma once
// The search's matching without a toolkit, for the Windows window: a plain
// text compared in lower case (every script's letters), or an ECMAScript
// expression of the C++ library whose case folding and word letters are
// every script's too. \1 in a replacement names a group, as in the Qt window.
#include <memory>

#include "TextSearch.h"

namespace Babelbox {

[[nodiscard]] std::shared_ptr<const TextPattern> std_Pattern(const SearchOptions& options);

}  // namespace Babelbox
