#pragma once
// Shared plumbing of the qjlang commands: exit codes, the --codepage option,
// one-line error reporting.
#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <string_view>

#include "ExitStatus.h"
#include "QJ_Language/Failure.h"
#include "QJ_Language/LanguageCodepages.h"

namespace qjlang {

// Thrown by a command to end with one line on stderr and the exit status
// of its category (a failure the command finds itself is a failure of the
// work, status 1, unless it says otherwise).
struct CommandFailure {
    std::string message;
    QJ_Language::Category category = QJ_Language::Category::Io;
};

// A library failure as the command's failure: its one line and its category.
[[noreturn]] void throw_Failure(const QJ_Language::Failure& failure);

// Adds --codepage NAME and --language-codepage LANGUAGE=NAME (repeatable)
// to a (sub)command: --codepage, where the program starts, becomes the
// process default code page; the code pages of languages are kept for the
// command (given_Codepages). A command that writes language files
// (`writes`) also takes --lossy: a character a code page lacks is then
// written as "?" instead of refused.
void add_CodepageOption(CLI::App& cmd, bool writes = false);
// The code pages the command line gave for language files: the process
// default, the languages of --language-codepage, lossy with --lossy. The
// command hands them to each read and write.
[[nodiscard]] const QJ_Language::CodepageChoice& given_Codepages();
// Whether the user chose the code page (--codepage or $QJ_CODEPAGE); when
// not, commands that read VB6 projects detect it from the files' texts.
[[nodiscard]] bool codepage_Chosen();
// Tells on standard error which code page was detected for `what` ("code
// page", "code page of Bulgarian"), and how to choose another: "qjlang: code
// page: windows-1251 (detected; --codepage to choose)".
void say_Detected(std::string_view what, const std::string& codepage, std::string_view how_to_choose);

// Each command group registers its subcommands on the root app. The callback
// stored by a command returns the exit status through `exit_code`.
void register_LanguageFileCommands(CLI::App& app, int& exit_code);  // dump, write, validate, stats, set-text
void register_ProfileCommands(CLI::App& app, int& exit_code);       // profile get/set/delete/run-cases
void register_TranslateCommands(CLI::App& app, int& exit_code);     // translate, declarations
void register_ProjectCommands(CLI::App& app, int& exit_code);       // project list/controls/lines/save
void register_ExchangeCommands(CLI::App& app, int& exit_code);      // export, import (PO and XLIFF; a build
                                                                     // without them says why)

// Runs body; an Error, CommandFailure or std::exception becomes one line on
// stderr ("qjlang: ...") and status 1 (a CommandFailure: its category's).
int run_Guarded(const std::function<int()>& body);

}  // namespace qjlang
