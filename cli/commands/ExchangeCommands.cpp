// qjlang export/import: one target language of a language file as a PO or
// XLIFF file for translators who work in other tools, and their work back.
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "Command.h"
#include "CommandCodepages.h"
#include "NamedFiles.h"
#include "OutputRule.h"
#include "QJ_Language/Database.h"
#include "QJ_Language/LanguageFile.h"
#include "qj_exchange/Catalogue.h"
#include "qj_exchange/Formats.h"

namespace qjlang {

namespace {

using qj::exchange::Format;

// The value, or the failure as the command's one line. Every failure of the
// exchange formats ends with status 1, a name without a known extension too.
template <typename T>
T value_Of(QJ_Language::Result<T> result) {
    // A failed result ends the command through `CommandFailure`, carrying the error's own
    // description as its one line. Otherwise the value is moved out of the result.
    if (!result) throw CommandFailure{result.error().describe()};
    return std::move(result).value();
}

// One instance is shared by the export and import subcommands. `file` is the language file,
// `exchange` the PO or XLIFF path (or "-"), and `language` the target language; at most one of
// `po` and `xliff` is set.
struct Args {
    std::string file, exchange, language;
    bool po = false, xliff = false;
};

// An explicit flag wins over the name, so "out.po" with --xliff is written as XLIFF. Only without
// a flag is the extension asked. Standard input or output gives no extension, so it needs a flag.
Format format_Of(const Args& a, const std::string& named) {
    if (a.po) return Format::Po;
    if (a.xliff) return Format::Xliff;
    if (is_StandardStream(named)) throw CommandFailure{"choose the format with --po or --xliff"};
    return value_Of(qj::exchange::format_OfPath(named));
}

// The language file is read in the given code pages. A read failure ends the command before any
// `Database` is built.
QJ_Language::Database load_Database(const std::string& file, const QJ_Language::CodepageChoice& codepages) {
    auto db = QJ_Language::read_LanguageFile(input_Path(file), codepages);
    if (!db) throw_Failure(db.error());
    return QJ_Language::Database(std::move(db).value());
}

// The format and the output rule are settled before the language file is read, so a bad `-o` fails
// without loading anything.
int export_Language(const Args& a) {
    const Format format = format_Of(a, a.exchange);
    OutputRule().input(a.file, "the language file it reads").check(a.exchange, "-o");
    const QJ_Language::Database db = load_Database(a.file, command_Codepages(a.file));
    // `catalogue_Of` picks the one language out of the database, then `write_Catalogue` renders
    // it. A failure in either step ends the command through `value_Of`.
    const std::string bytes =
        value_Of(qj::exchange::write_Catalogue(value_Of(qj::exchange::catalogue_Of(db, a.language)), format));
    if (is_StandardStream(a.exchange)) {
        std::cout << bytes;
    } else if (const qj::Status saved = qj::write_FileAtomic(a.exchange, bytes); !saved) {
        throw_Failure(saved.error());
    }
    return kExitOk;
}

// The exchange file is parsed before the language file is locked or loaded, so a malformed PO or
// XLIFF file fails without touching it.
int import_Language(const Args& a) {
    const Format format = format_Of(a, a.exchange);
    OutputRule().input(a.exchange, "the PO or XLIFF file it reads").check(a.file, "FILE");
    const qj::exchange::Catalogue catalogue = value_Of(qj::exchange::parse_Catalogue(
        read_Input(a.exchange, qj::exchange::kMaxExchangeBytes),
        is_StandardStream(a.exchange) ? std::string("standard input") : a.exchange, format));
    // The lock lives until the function returns, covering the load, the apply and the save.
    const std::optional<qj::FileLock> lock = lock_LanguageFile(a.file);
    // Read and written in the same pages: the texts the import leaves keep their bytes.
    const QJ_Language::CodepageChoice codepages = command_Codepages(a.file);
    QJ_Language::Database db = load_Database(a.file, codepages);
    const qj::exchange::ImportReport report =
        value_Of(qj::exchange::apply_Catalogue(db, catalogue, a.language, codepages));
    // The file is saved only when a text or a review mark changed. With both counts at 0, the
    // language file is left unwritten.
    if (report.changed + report.review_changed > 0)
        save_LanguageOutput(a.file, db.release(), LanguageFileWrite::Stamped, codepages);
    std::ostream& out = report_Stream(a.file);
    out << "changed: " << report.changed << "\nunchanged: " << report.unchanged
        << "\nwithout a translation: " << report.empty << "\nnot matched: " << report.unmatched.size()
        << "\nreview mark changed: " << report.review_changed
        << "\nline breaks restored to CR LF: " << report.breaks_restored << '\n';
    // One line per unmatched entry, with its parameter in parentheses only when it has one.
    for (const qj::exchange::Unmatched& u : report.unmatched)
        out << "  index " << u.index << (u.parameter.empty() ? "" : " (" + u.parameter + ")") << ": "
            << u.reason << '\n';
    // A file none of whose entries meets the language file is the wrong
    // file, or one a tool mangled: not a successful import.
    if (!report.matched_Any())
        throw CommandFailure{(catalogue.entries.empty() ? "the file holds no texts"
                                                        : "no entry of the file matched the language file")};
    // Reached only when at least one entry matched.
    return kExitOk;
}

}  // namespace

// `exit_code` is captured by reference in every callback, so it must outlive the parse. `run`
// wraps a body in `run_Guarded`, which turns its outcome into the exit status.
void register_ExchangeCommands(CLI::App& app, int& exit_code) {
    auto args = std::make_shared<Args>();
    auto run = [&exit_code, args](int (*body)(const Args&)) {
        return [&exit_code, args, body] { exit_code = run_Guarded([&] { return body(*args); }); };
    };
    // --xliff excludes --po, so CLI11 rejects both together at parse time. That is why `format_Of`
    // never sees both set.
    auto add_Format = [&](CLI::App& cmd) {
        CLI::Option* po = cmd.add_flag("--po", args->po, "PO (gettext)");
        cmd.add_flag("--xliff", args->xliff, "XLIFF 1.2")->excludes(po);
    };

    CLI::App* e = app.add_subcommand(
        "export", "Write one language's translations as a PO or XLIFF file for another translator's tool");
    e->add_option("FILE", args->file, "Language file (.lan; - for standard input)")->required();
    e->add_option("--language", args->language, "The language to translate into")->required();
    // Without -o, export writes to standard output, so `format_Of` then needs --po or --xliff.
    e->add_option("-o,--output", args->exchange, "PO or XLIFF file to write (- for standard output)")
        ->default_val(std::string(kStandardStream));
    add_Format(*e);
    add_CodepageOption(*e);
    e->callback(run(export_Language));

    CLI::App* i = app.add_subcommand(
        "import",
        "Take the translations of a PO or XLIFF file into a language file (only texts that differ)");
    // Import locks, reads and rewrites FILE in place, so "-" is refused for it.
    i->add_option("FILE", args->file, "Language file (.lan) to change")
        ->required()
        ->check(not_StandardStream());
    i->add_option("IN", args->exchange, "PO or XLIFF file (- for standard input)")->required();
    i->add_option("--language", args->language,
                  "The language to write (default: the file's target language)");
    add_Format(*i);
    add_CodepageOption(*i, true);
    i->callback(run(import_Language));
}

}  // namespace qjlang
