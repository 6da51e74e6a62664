// The plumbing every qjlang command shares (Command.h).
#include "Command.h"

#include <cstdlib>
#include <iostream>

#include "QJ_Language/Codepage.h"
#include "QJ_Language/Error.h"
#include "QJ_Language/LanguageCodepages.h"
#include "qj_detection/CodepageDetection.h"

namespace qjlang {

namespace {
bool g_codepage_given = false;
// What --language-codepage and --lossy said; its file default stays null,
// which is the process default --codepage set.
QJ_Language::CodepageChoice g_codepages;
}  // namespace

const QJ_Language::CodepageChoice& given_Codepages() {
    return g_codepages;
}

bool codepage_Chosen() {
    const char* env = std::getenv("QJ_CODEPAGE");
    return g_codepage_given || (env && *env);
}

void say_Detected(std::string_view what, const std::string& codepage, std::string_view how_to_choose) {
    std::cerr << "qjlang: " << what << ": " << qj::detection::describe_Choice(codepage, true, how_to_choose)
              << '\n';
}

void add_CodepageOption(CLI::App& cmd, bool writes) {
    cmd.add_option_function<std::string>(
           "--codepage",
           [](const std::string& name) {
               try {
                   QJ_Language::Codepage::set_Default(name);
                   g_codepage_given = true;
               } catch (const QJ_Language::Error& e) {
                   throw CLI::ValidationError("--codepage", e.what());
               }
           },
           "code page of the files, and of the texts of languages the built-in table does not name "
           "(default: $QJ_CODEPAGE or windows-1252)")
        ->trigger_on_parse();
    cmd.add_option_function<std::vector<std::string>>(
           "--language-codepage",
           [](const std::vector<std::string>& assignments) {
               for (const std::string& a : assignments) {
                   if (const QJ_Language::Status added = QJ_Language::add_LanguageCodepage(a, g_codepages); !added)
                       throw CLI::ValidationError("--language-codepage", added.error().describe());
               }
           },
           "LANGUAGE=CODEPAGE: the code page of one language's texts in the language file, over the "
           "built-in table (repeatable)")
        ->trigger_on_parse()
        ->allow_extra_args(false);
    if (!writes) return;
    cmd.add_flag_callback(
        "--lossy",
        [] { g_codepages.lossy = true; },
        "write a character its language's code page lacks as \"?\" instead of refusing the save");
}

void throw_Failure(const QJ_Language::Failure& failure) {
    throw CommandFailure{failure.describe(), failure.category};
}

int run_Guarded(const std::function<int()>& body) {
    try {
        return body();
    } catch (const CommandFailure& f) {
        std::cerr << "qjlang: " << f.message << '\n';
        return exit_Status(f.category);
    } catch (const QJ_Language::Error& e) {
        std::cerr << "qjlang: " << e.what() << '\n';
    } catch (const std::exception& e) {
        std::cerr << "qjlang: " << e.what() << '\n';
    }
    return kExitFailure;
}

}  // namespace qjlang
