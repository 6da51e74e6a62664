#pragma once
// The code pages a command reads and writes a language file in: those the
// command line gave, and, when it chose no code page, for each language
// that would fall back to the file's default, the code page its stored
// texts look like (said on standard error), after the pages saved with the
// file (NAME.lan.codepages). Every command that decodes a
// language file's texts asks this, as Babelbox asks the same rule.
#include <string>

#include "QJ_Language/LanguageCodepages.h"

namespace qjlang {

// Guesses only when no code page was given (--codepage, $QJ_CODEPAGE) and
// only for languages without one of their own (--language-codepage, the
// built-in table); a guess that reads the texts as the default does changes
// nothing. Only a regular file is guessed at: a pipe (standard input, a
// shell's <(...)) is read once, by the command itself. A file that cannot be
// read is left to the command's own read, which reports it.
[[nodiscard]] QJ_Language::CodepageChoice command_Codepages(const std::string& file);

}  // namespace qjlang
