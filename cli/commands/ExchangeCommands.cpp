// qjlang export/import: one target language of a language file as a PO or
// XLIFF file for translators who work in other tools, and their work back.
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "Command.h"
#include "CommandCodepages.h"
#include "NamedFiles.h"
#include "QJ_Language/Database.h"
#include "QJ_Language/LanguageFile.h"
#include "qj_exchange/Catalogue.h"
#include "qj_exchange/Formats.h"

namespace qjlang {

namespace {

using qj::exchange::Format;

struct Args {
    std::string file, exchange, language;
    bool po = false, xliff = false;
};

Format format_Of(const Args& a, const std::string& named) {
    if (a.po) return Format::Po;
    if (a.xliff) return Format::Xliff;
    if (is_StandardStream(named)) throw CommandFailure{"choose the format with --po or --xliff"};
    return qj::exchange::format_OfPath(named);
}

QJ_Language::Database load_Database(const std::string& file, const QJ_Language::CodepageChoice& codepages) {
    auto db = QJ_Language::read_LanguageFile(input_Path(file), codepages);
    if (!db) throw_Failure(db.error());
    return QJ_Language::Database(std::move(db).value());
}

int export_Language(const Args& a) {
    const Format format = format_Of(a, a.exchange);
    const QJ_Language::Database db = load_Database(a.file, command_Codepages(a.file));
    const std::string bytes =
        qj::exchange::write_Catalogue(qj::exchange::catalogue_Of(db, a.language), format);
    if (is_StandardStream(a.exchange)) {
        std::cout << bytes;
    } else if (const qj::Status saved = qj::write_FileAtomic(a.exchange, bytes); !saved) {
        throw_Failure(saved.error());
    }
    return kExitOk;
}

int import_Language(const Args& a) {
    const Format format = format_Of(a, a.exchange);
    const qj::exchange::Catalogue catalogue = qj::exchange::read_Catalogue(input_Path(a.exchange), format);
    const std::optional<qj::FileLock> lock = lock_LanguageFile(a.file);
    // Read and written in the same pages: the texts the import leaves keep their bytes.
    const QJ_Language::CodepageChoice codepages = command_Codepages(a.file);
    QJ_Language::Database db = load_Database(a.file, codepages);
    const qj::exchange::ImportReport report = qj::exchange::apply_Catalogue(db, catalogue, a.language);
    if (report.changed > 0) save_LanguageOutput(a.file, db.release(), LanguageFileWrite::Stamped, codepages);
    std::ostream& out = report_Stream(a.file);
    out << "changed: " << report.changed << "\nunchanged: " << report.unchanged
        << "\nwithout a translation: " << report.empty << "\nnot matched: " << report.unmatched.size()
        << '\n';
    for (const qj::exchange::Unmatched& u : report.unmatched)
        out << "  index " << u.index << (u.parameter.empty() ? "" : " (" + u.parameter + ")") << ": "
            << u.reason << '\n';
    return kExitOk;
}

}  // namespace

void register_ExchangeCommands(CLI::App& app, int& exit_code) {
    auto args = std::make_shared<Args>();
    auto run = [&exit_code, args](int (*body)(const Args&)) {
        return [&exit_code, args, body] {
            exit_code = run_Guarded([&] {
                try {
                    return body(*args);
                } catch (const qj::exchange::ExchangeError& e) {
                    throw CommandFailure{e.what()};
                }
            });
        };
    };
    auto add_Format = [&](CLI::App& cmd) {
        CLI::Option* po = cmd.add_flag("--po", args->po, "PO (gettext)");
        cmd.add_flag("--xliff", args->xliff, "XLIFF 1.2")->excludes(po);
    };

    CLI::App* e = app.add_subcommand(
        "export", "Write one language's translations as a PO or XLIFF file for another translator's tool");
    e->add_option("FILE", args->file, "Language file (.lan; - for standard input)")->required();
    e->add_option("--language", args->language, "The language to translate into")->required();
    e->add_option("-o,--output", args->exchange, "PO or XLIFF file to write (- for standard output)")
        ->default_val(std::string(kStandardStream));
    add_Format(*e);
    add_CodepageOption(*e);
    e->callback(run(export_Language));

    CLI::App* i = app.add_subcommand(
        "import",
        "Take the translations of a PO or XLIFF file into a language file (only texts that differ)");
    i->add_option("FILE", args->file, "Language file (.lan) to change")
        ->required()
        ->check(not_StandardStream());
    i->add_option("IN", args->exchange, "PO or XLIFF file (- for standard input)")->required();
    i->add_option("--language", args->language,
                  "The language to write (default: the file's target language)");
    add_Format(*i);
    add_CodepageOption(*i);
    i->callback(run(import_Language));
}

}  // namespace qjlang
