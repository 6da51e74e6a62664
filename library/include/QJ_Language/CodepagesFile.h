#pragma once
// The code pages saved with a language file: the side file NAME.lan.codepages
// beside NAME.lan (docs/codepages-file.md). The binary format has no room for
// a language's code page, so a page that neither the built-in table nor the
// reader's default gives a language is written here, and every reader of the
// language file (qjlang, Babelbox, the runtime and its COM server) reads the
// language in it. The readers and writers of LanguageFile.h keep it: a read
// by path takes it, a write by path rewrites it to match what was written.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QJ_Language/Export.h"
#include "QJ_Language/Failure.h"
#include "QJ_Language/LanguageCodepages.h"
#include "QJ_Language/Records.h"

namespace QJ_Language {

// Language name (UTF-8) and its code page, in the file's order.
using SavedCodepages = std::vector<std::pair<std::string, const Codepage*>>;

// "NAME.lan.codepages" for "NAME.lan".
QJ_LANGUAGE_EXPORT std::string codepages_FileName(std::string_view language_file);

// The side file's text for `entries`.
QJ_LANGUAGE_EXPORT std::string format_CodepagesFile(const SavedCodepages& entries);
// The entries of a side file's text; a Malformed failure naming `file_name`
// and the line for anything it does not understand.
QJ_LANGUAGE_EXPORT Result<SavedCodepages> parse_CodepagesFile(std::string_view bytes,
                                                              const std::string& file_name);

// The side file beside `language_file`; no entries when there is none.
QJ_LANGUAGE_EXPORT Result<SavedCodepages> read_CodepagesFile(const std::string& language_file);
// Sets choice.saved from the side file beside `language_file`, unless it is
// set already; a failure, `choice` unchanged, when the side file cannot be read.
QJ_LANGUAGE_EXPORT Status load_SavedCodepages(const std::string& language_file, CodepageChoice& choice);

// What the side file of `db` written under `choice` holds: each language of
// the file (each name once, in the order of Languages) whose page by name
// (the explicit choice, else the saved one) is not the built-in table's.
QJ_LANGUAGE_EXPORT SavedCodepages recorded_Codepages(const ConfigurationFile& db, const CodepageChoice& choice);

// Brings the side file beside `language_file` to `entries` with the safe
// save; removes it when there are none. A side file that holds them already
// is left untouched.
QJ_LANGUAGE_EXPORT Status write_CodepagesFile(const std::string& language_file, const SavedCodepages& entries);

}  // namespace QJ_Language
