// qjlang translate, qjlang declarations: the runtime translator and the
// declarations module from the command line.
#include <iostream>
#include <memory>
#include <string>

#include "Command.h"
#include "CommandCodepages.h"
#include "NamedFiles.h"
#include "QJ_Language/Admin.h"
#include "QJ_Language/Main.h"

namespace qjlang {

namespace {

// Filled by the parser for translate. index stays text and is handed to Translate unchanged.
struct TranslateOptions {
    std::string file;
    std::string index;
    std::string language;
    bool validate = false;
};

// Holds only the --module-name choice of declarations.
struct DeclarationsOptions {
    bool module_name = false;
};

}  // namespace

void register_TranslateCommands(CLI::App& app, int& exit_code) {
    // The callback copies this shared_ptr, so the parsed options outlive this function.
    auto translate_opts = std::make_shared<TranslateOptions>();
    CLI::App* translate = app.add_subcommand(
        "translate",
        "Print the text of an index number from a language file, as a translated application gets it");
    translate->add_option("FILE", translate_opts->file, "Language file (.lan; - for standard input)")
        ->required();
    translate->add_option("INDEX", translate_opts->index, "Index number, as the application passes it")
        ->required();
    translate->add_option("--language", translate_opts->language,
                          "Language to use (default: the file's default language)");
    translate->add_flag("--validate", translate_opts->validate, "Validate the database while loading");
    add_CodepageOption(*translate);
    translate->callback([translate_opts, &exit_code] {
        exit_code = run_Guarded([&] {
            QJ_Language::Main main;
            // The code pages are chosen from the file argument and set before loading, so the file
            // is read with them.
            main.set_Codepages(command_Codepages(translate_opts->file));
            // input_Path lets "-" stand for standard input, and --validate maps to the True or
            // False flag that load_LanguageFile takes. A failed load ends the command with Main's
            // last error.
            if (!main.load_LanguageFile(input_Path(translate_opts->file),
                                        translate_opts->validate ? QJ_Language::True : QJ_Language::False))
                throw CommandFailure{main.last_Error()};
            // Without --language, Translate takes the file's default language.
            std::cout << main.Translate(translate_opts->index, translate_opts->language) << '\n';
            return kExitOk;
        });
    });

    auto declarations_opts = std::make_shared<DeclarationsOptions>();
    CLI::App* declarations = app.add_subcommand(
        "declarations", "Print the declarations module that processed projects get (CRLF line ends)");
    declarations->add_flag("--module-name", declarations_opts->module_name,
                           "Print the module's name instead");
    add_CodepageOption(*declarations);
    declarations->callback([declarations_opts, &exit_code] {
        exit_code = run_Guarded([&] {
            // Admin is used only to produce the module text or its name; nothing is loaded.
            const QJ_Language::Admin admin;
            // A newline is printed after the module text.
            std::cout << (declarations_opts->module_name ? admin.get_QJDeclarationsModuleName()
                                                         : admin.get_QJDeclarations())
                      << '\n';
            return kExitOk;
        });
    });
}

}  // namespace qjlang
