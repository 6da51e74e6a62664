#pragma once
// What the refused save's dialog says, the same in both windows: the
// heading, the characters spelled so that a font lacking them still reads,
// and the page proposed for a language.
#include <string>

#include "QJ_Language/Codepage.h"

namespace Babelbox {

// The texts listed at most; the rest are counted.
inline constexpr std::size_t kUnstorableListed = 1000;

[[nodiscard]] std::string unstorable_Heading(std::size_t texts);
// "ё (U+0451); ж (U+0436)": a character a font may lack still reads. One
// whose Windows form `codepage` holds says which to use:
// "〜 (U+301C), use ～ (U+FF5E)".
[[nodiscard]] std::string spell_Characters(const std::string& characters, const std::string& codepage);
// For a language (page: the page proposed, named with its script, or null
// when none holds all of its texts), or for the file's own names when
// `language` is empty.
[[nodiscard]] std::string suggestion_Text(const std::string& language, const QJ_Language::Codepage* page);

}  // namespace Babelbox
