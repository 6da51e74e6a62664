#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "Command.h"
#include "EngineCommands.h"
#include "QJ_Language/Version.h"
#include "qj/Process.h"

int main(int argc, char** argv) {
    qj::prepare_StandardStreams();
    const std::vector<std::string> args = qj::utf8_Arguments(argc, argv);
    std::vector<const char*> arg_texts;
    for (const std::string& a : args) arg_texts.push_back(a.c_str());
    CLI::App app{"qjlang: language files, profile files and VB6 projects from the command line"};
    app.set_version_flag("--version", std::string(QJ_Language::kVersion));
    app.require_subcommand(1);
    // Options are written alike on every system: a Windows-style "/name"
    // would take a path from the root of the current drive for an option.
    app.allow_windows_style_options(false);
    qjlang::add_CodepageOption(app);
    int exit_code = qjlang::kExitOk;
    qjlang::register_LanguageFileCommands(app, exit_code);
    qjlang::register_ProfileCommands(app, exit_code);
    qjlang::register_TranslateCommands(app, exit_code);
    qjlang::register_ProjectCommands(app, exit_code);
    qjlang::register_ProcessCommands(app, exit_code);
    qjlang::register_OrphansCommands(app, exit_code);
    qjlang::register_KeywordsCommands(app, exit_code);
    qjlang::register_ExchangeCommands(app, exit_code);
    try {
        app.parse(static_cast<int>(arg_texts.size()), arg_texts.data());
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "qjlang: " << e.what() << '\n';
        return qjlang::kExitUsage;
    }
    // Every command's output ends here: a full disk or closed pipe on standard
    // output is a failure, whatever the command reported.
    std::cout.flush();
    if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int err = errno;
        std::cerr << "qjlang: cannot write to standard output"
                  << (err ? std::string(": ") + std::strerror(err) : "") << '\n';
        return qjlang::kExitFailure;
    }
    return exit_code;
}
