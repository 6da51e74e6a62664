#pragma once
// The code pages of a language file's languages when the user chose none:
// each language that would fall back to the file's default is read in the
// code page its stored texts look like, and the choice is said.
#include <string>

namespace qjlang {

// Acts only when no code page was given (--codepage, $QJ_CODEPAGE) and only
// for languages without one of their own (--language-codepage, the built-in
// table); a guess that reads the texts as the default does changes nothing.
// Only a regular file is guessed at: a pipe (standard input, a shell's
// <(...)) is read once, by the command itself. A file that cannot be read is left to the command's own
// read, which reports it.
void detect_LanguagePages(const std::string& file);

}  // namespace qjlang
