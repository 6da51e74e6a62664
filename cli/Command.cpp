// The plumbing every qjlang command shares (Command.h).
#include "Command.h"

#include <iostream>

#include "QJ_Language/Codepage.h"
#include "QJ_Language/Error.h"

namespace qjlang {

void add_CodepageOption(CLI::App& cmd) {
    cmd.add_option_function<std::string>(
           "--codepage",
           [](const std::string& name) {
               try {
                   QJ_Language::Codepage::set_Default(name);
               } catch (const QJ_Language::Error& e) {
                   throw CLI::ValidationError("--codepage", e.what());
               }
           },
           "8-bit code page of the files (default: $QJ_CODEPAGE or windows-1252)")
        ->trigger_on_parse();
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
