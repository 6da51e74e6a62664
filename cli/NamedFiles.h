#pragma once
// Files named on the command line, the one way every command opens them:
// "-" is standard input where a command reads and standard output where it
// writes; a pipe named as a file (a shell's `<(...)`) is read as a file is,
// within the same size limit. Outputs other than "-" must be regular files
// (the library's saves refuse anything else).
#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "QJ_Language/LanguageCodepages.h"
#include "QJ_Language/Records.h"
#include "qj/FileIO.h"

namespace qjlang {

inline constexpr const char* kStandardStream = "-";

[[nodiscard]] bool is_StandardStream(const std::string& name);

// For an operand that must be a file or folder (a project, a file changed in
// place): refuses "-" as a usage error.
const CLI::Validator& not_StandardStream();

// The path the library reads an input from: standard input for "-"
// (refused when it is a terminal, where no file can come from).
[[nodiscard]] std::string input_Path(const std::string& name);

// The whole input, at most max_bytes.
[[nodiscard]] std::string read_Input(const std::string& name, std::uint64_t max_bytes);

// Where a command's own report goes: standard error once the output file
// took standard output.
[[nodiscard]] std::ostream& report_Stream(const std::string& output);

// Saves a language file to the output named: stamped with date and version
// and validated, as every save is, or (Raw) exactly as given, in the code
// pages given. A file output also takes the name into the record's
// LanguageFileName.
enum class LanguageFileWrite { Stamped, Raw };
void save_LanguageOutput(const std::string& name, QJ_Language::ConfigurationFile db, LanguageFileWrite how,
                         const QJ_Language::CodepageChoice& codepages);

// Holds off the other writers of a language file from before it is read
// until the change is saved, so that each builds on the file as the last one
// left it. A missing file is not created: an empty one is no language file.
// In a folder that does not exist there is nothing to hold off (no writer can
// save there), and the command's own read or save says why it fails. A
// standard stream is no file of the folder: it holds nothing off.
[[nodiscard]] std::optional<qj::FileLock> lock_LanguageFile(const std::string& name, int timeout_ms = 30000);

}  // namespace qjlang
