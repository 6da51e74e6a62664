// qjlang dump/write/validate/stats: language files (".lan") from the command
// line, through the library's language-file road.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"
#include "ControlFit.h"
#include "DetectedLanguagePages.h"
#include "NamedFiles.h"
#include "OutputRule.h"
#include "QJ_Language/Admin.h"
#include "QJ_Language/Codepage.h"
#include "QJ_Language/Database.h"
#include "QJ_Language/LanguageCodepages.h"
#include "QJ_Language/LanguageFile.h"
#include "QJ_Language/LanguageFileJson.h"
#include "qj_review/Progress.h"

namespace qjlang {

namespace {

using QJ_Language::ConfigurationFile;
using QJ_Language::Flag;
using Json = nlohmann::ordered_json;

// Loads without validation, as load_LanguageFile does; a failure names the
// file and the byte offset.
ConfigurationFile load(const std::string& file) {
    // No code pages are passed here, unlike the exchange commands' load. A read failure ends the
    // command, and the record is moved out of the result.
    auto db = QJ_Language::read_LanguageFile(input_Path(file));
    if (!db) throw_Failure(db.error());
    return std::move(db).value();
}

// JSON input is a description typed or generated for `write`; no real one
// comes near this size.
constexpr std::uint64_t kMaxJsonBytes = std::uint64_t{512} << 20;

// `read_Input` caps the input at `kMaxJsonBytes`. On a parse error the file name is set on the
// error before it is thrown, so the message names the file.
ConfigurationFile read_JsonRecord(const std::string& file) {
    const std::string text = read_Input(file, kMaxJsonBytes);
    auto db = QJ_Language::read_RecordJson(text);
    if (!db) {
        db.error().file = file;
        throw_Failure(db.error());
    }
    return std::move(db).value();
}

// Prints the stored serial date as a JSON number, next to its readable form.
std::string dump_Json(double v) {
    return Json(v).dump();
}
std::string dump_Json(const std::string& v) {
    // The output is compact and keeps non-ASCII as it is. Invalid UTF-8 is replaced with U+FFFD
    // instead of making the library throw.
    return Json(v).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// --- readable form ------------------------------------------------------------

// "2006-03-01 12:00:00" for days since 1899-12-30; negative dates keep the
// time of day as the positive fraction, as the runtime's dates do.
std::string date_Text(double days) {
    // NaN and infinities would make `llround` and the casts undefined. The 3.0e6-day bound (about
    // 8,200 years) keeps every later step well inside `long long`.
    if (!std::isfinite(days) || std::fabs(days) > 3.0e6) return "not a valid date";
    const double whole = std::trunc(days);
    // The fraction's absolute value is taken in whole seconds. A fraction rounding up to 86400
    // carries into the next day below; for example, 0.999999999 gives the next day at 00:00:00.
    // For -1.25, whole is -1 and the fraction 0.25, giving 1899-12-29 06:00:00.
    auto seconds = static_cast<long long>(std::llround(std::fabs(days - whole) * 86400.0));
    // 25569 moves the origin from 1899-12-30 to 1970-01-01, and 719468 moves it on to 0000-03-01.
    // Counting years from March puts the leap day at the end of each year.
    long long z = static_cast<long long>(whole) - 25569 + 719468 + seconds / 86400;  // days since 0000-03-01
    seconds %= 86400;
    // 146097 days are 400 Gregorian years. Subtracting 146096 for negative z makes the division
    // round toward minus infinity.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // `yoe` is the year in the era, 0 to 399, after taking out the leap days of the 4-, 100- and
    // 400-year rules. Example: days 0 gives z 693899, era 4, doe 109511 and yoe 299.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // `mp` counts months from March, 0 to 11, with every 5 months spanning 153 days. Continuing
    // the example, doy 304 gives mp 9 and d 30.
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    // `mp` 9 becomes December. January and February belong to the next calendar year, hence the +1
    // when m is 2 or less. So days 0 gives 1899-12-30.
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    const long long y = yoe + era * 400 + (m <= 2);
    // Holds every value the range check allows; `snprintf` truncates rather than overflowing.
    char buf[160];
    std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", y, m, d, seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    return buf;
}

// `False` prints nothing, `True` prints a plain mark, and any other value is shown with its
// number.
std::string flag_Text(Flag f) {
    if (f == QJ_Language::False) return "";
    if (f == QJ_Language::True) return "  [modified]";
    return "  [modified=" + std::to_string(f) + "]";
}

// Every value is printed JSON-quoted, so blanks, quotes and line breaks in a text stay visible on
// one line.
void write_Readable(const ConfigurationFile& db, std::ostream& out) {
    out << "LanguageFileName: " << db.LanguageFileName << '\n';
    out << "UpdateDate: " << dump_Json(db.UpdateDate) << " (" << date_Text(db.UpdateDate) << ")\n";
    out << "version: " << db.version << '\n';
    out << "indexes: " << db.indexes.size() << '\n';
    for (const auto& e : db.indexes)
        out << "  " << e.iniID << "  " << e.Name << flag_Text(e.modified) << '\n';
    out << "Languages: " << db.Languages.size() << '\n';
    for (std::size_t i = 0; i < db.Languages.size(); ++i) {
        const auto& e = db.Languages[i];
        out << "  " << e.iniID << "  " << e.Name << (i == 0 ? "  (default)" : "") << flag_Text(e.modified)
            << '\n';
    }
    out << "Translations: " << db.Translations.size() << '\n';
    for (const auto& t : db.Translations)
        out << "  " << t.Object.iniID << "  " << t.Language.Name << "  " << t.Object.Name << " = "
            << dump_Json(t.value) << flag_Text(t.modified) << '\n';
}

// --- commands -------------------------------------------------------------------

struct Args {
    // One instance is shared by all five subcommands. Each body reads only the fields its own
    // options fill.
    std::string file, in, out;
    bool json = false, raw = false, checks = false;
    std::string index, text, language;
};

// `detect_LanguagePages` runs before `load`, so its code-page choice is in place when the texts
// are read.
int dump(const Args& a) {
    detect_LanguagePages(a.file);
    const ConfigurationFile db = load(a.file);
    if (a.json)
        QJ_Language::write_RecordJson(db, std::cout);
    else
        write_Readable(db, std::cout);
    return kExitOk;
}

int write(const Args& a) {
    // Both files are checked against the output rule before any JSON is read. With --raw the
    // record is saved in Raw mode instead of Stamped.
    OutputRule().input(a.in, "the JSON file it reads").check(a.out, "OUT");
    save_LanguageOutput(a.out, read_JsonRecord(a.in),
                        a.raw ? LanguageFileWrite::Raw : LanguageFileWrite::Stamped);
    return kExitOk;
}

// The lock is taken on the output, not the input. The validated database is saved only when -o was
// given; otherwise only the report is printed.
int validate(const Args& a) {
    const std::optional<qj::FileLock> lock = lock_LanguageFile(a.out);
    QJ_Language::ValidationReport report;
    ConfigurationFile validated = QJ_Language::validate_ConfigurationFile(load(a.file), &report);
    std::ostream& out = report_Stream(a.out);
    out << "unnumbered indexes: " << report.unnumbered_indexes << '\n'
        << "duplicate indexes: " << report.duplicate_indexes << '\n'
        << "unnumbered translations: " << report.unnumbered_translations << '\n'
        << "values with quotes: " << report.values_with_quotes << '\n'
        << "duplicate translations: " << report.duplicate_translations << '\n';
    // With -o, the save below still runs even when validation was not applied.
    if (!report.applied)
        out << "not applied: an array is undimensioned or would be emptied, so the database stays as it is\n";
    if (!a.out.empty()) save_LanguageOutput(a.out, std::move(validated), LanguageFileWrite::Stamped);
    return kExitOk;
}

// Whole percent, rounded down: 100% only when nothing is missing.
std::size_t percent_Of(std::size_t part, std::size_t whole) {
    // Integer division rounds down: 199 of 200 gives 99. An empty whole gives 0 instead of
    // dividing by zero.
    return whole == 0 ? 0 : part * 100 / whole;
}

// The counts alone come from one streamed pass that decodes no text; the
// review counts need every text beside its default-language original, so
// they load the file, and are computed as Babelbox's progress panel computes
// them.
int stats(const Args& a) {
    // Without --checks, every language's share is taken of `counts.numbers`.
    if (!a.checks) {
        auto counted = QJ_Language::count_LanguageFile(input_Path(a.file));
        if (!counted) throw_Failure(counted.error());
        const QJ_Language::LanguageFileStats& counts = counted.value();
        std::cout << "indexes: " << counts.indexes << '\n'
                  << "languages: " << counts.languages << '\n'
                  << "translations: " << counts.translations << '\n';
        for (const auto& l : counts.per_language)
            std::cout << l.Name << ": " << l.translated << " of " << counts.numbers << " translated ("
                      << percent_Of(l.translated, counts.numbers) << "%)\n";
        return kExitOk;
    }
    detect_LanguagePages(a.file);
    // Each language's code page comes from the current choice and is passed to `progress_Of` by
    // name through the lambda.
    const QJ_Language::Database db(load(a.file));
    const QJ_Language::CodepageChoice choice = QJ_Language::current_CodepageChoice();
    const qj::review::Progress progress = qj::review::progress_Of(db, [&choice](const std::string& language) {
        return &QJ_Language::language_Codepage(language, choice);
    });
    const ConfigurationFile& record = db.record();
    std::cout << "indexes: " << record.indexes.size() << '\n'
              << "languages: " << record.Languages.size() << '\n'
              << "translations: " << record.Translations.size() << '\n';
    for (const qj::review::LanguageProgress& l : progress.languages)
        std::cout << l.name << ": " << l.translated << " of " << progress.numbers << " translated ("
                  << percent_Of(l.translated, progress.numbers) << "%), " << l.needs_review
                  << " needing review, " << l.with_warnings << " with warnings\n";
    // Adds the control-fit counts for FILE, written to the same output as the rest.
    print_ControlFit(a.file, record, std::cout);
    return kExitOk;
}

// The translator's one edit: the text of an index in a language, the
// language added when it is new (update_Slot), then saved as every save is
// (from standard input to standard output for "-").
int set_Text(const Args& a) {
    // The lock covers the load, the index check and the save.
    const std::optional<qj::FileLock> lock = lock_LanguageFile(a.file);
    QJ_Language::Admin admin;
    ConfigurationFile db = load(a.file);
    // `CLI::PositiveNumber` has already refused 0 and negatives. An index past the `int32` range
    // is reported as missing instead of being truncated by the cast. An entry whose `iniID` is 0
    // counts as no text.
    const long long index = std::stoll(a.index);
    if (index > std::numeric_limits<std::int32_t>::max() ||
        admin.get_IndexBYindex(static_cast<std::int32_t>(index), db).iniID == 0)
        throw CommandFailure{a.file + ": no text has the index " + a.index};
    // `update_Slot` receives the index as the text the user typed.
    save_LanguageOutput(a.file, admin.update_Slot(a.index, a.text, a.language, std::move(db)),
                        LanguageFileWrite::Stamped);
    return kExitOk;
}

}  // namespace

// Same wiring as the exchange commands: one shared `Args`, and `exit_code` captured by reference.
void register_LanguageFileCommands(CLI::App& app, int& exit_code) {
    auto args = std::make_shared<Args>();
    auto run = [&exit_code, args](int (*body)(const Args&)) {
        return [&exit_code, args, body] { exit_code = run_Guarded([&] { return body(*args); }); };
    };

    CLI::App* d = app.add_subcommand(
        "dump",
        "Print what a language file holds (loaded without validation; with no code page chosen, a language "
        "that has none of its own is read in the one its texts look like, said on stderr)");
    d->add_option("FILE", args->file, "Language file (.lan; - for standard input)")->required();
    d->add_flag("--json", args->json, "Print one JSON object (strings in UTF-8, undimensioned arrays as [])");
    add_CodepageOption(*d);
    d->callback(run(dump));

    CLI::App* w = app.add_subcommand(
        "write", "Save the record described by a JSON file (the shape of dump --json) as a language file");
    w->add_option("IN", args->in, "JSON file (- for standard input)")->required();
    w->add_option("OUT", args->out, "Language file to write (- for standard output)")->required();
    w->add_flag("--raw", args->raw,
                "Write the record exactly as given: no date or version stamp, no validation, "
                "LanguageFileName as given");
    add_CodepageOption(*w, true);
    w->callback(run(write));

    CLI::App* v = app.add_subcommand("validate", "Report what validation drops from a language file");
    v->add_option("FILE", args->file, "Language file (.lan; - for standard input)")->required();
    v->add_option("-o,--output", args->out,
                  "Save the validated database to this file (- for standard output; the report then goes to "
                  "standard error)");
    add_CodepageOption(*v, true);
    v->callback(run(validate));

    CLI::App* s = app.add_subcommand("stats", "Count indexes, languages and translations of a language file");
    s->add_option("FILE", args->file, "Language file (.lan; - for standard input)")->required();
    s->add_flag("--checks", args->checks,
                "Also count, per language, the texts needing review and those with check warnings, and, where "
                "the file has its side file of control rooms (FILE.fit), the texts that do not fit their "
                "control (loads and checks every text, so it takes longer than the counts alone; code pages "
                "as for dump)");
    add_CodepageOption(*s);
    s->callback(run(stats));

    CLI::App* t =
        app.add_subcommand("set-text", "Set the text of an index in one language (a new language is added)");
    t->add_option("FILE", args->file,
                  "Language file (.lan; -: read from standard input, written to standard output)")
        ->required();
    // Refuses 0, negatives and non-numbers at parse time, before `set_Text` calls `stoll`.
    t->add_option("INDEX", args->index, "Index number")->required()->check(CLI::PositiveNumber);
    t->add_option("TEXT", args->text, "The text")->required();
    t->add_option("--language", args->language, "The language")->required();
    add_CodepageOption(*t, true);
    t->callback(run(set_Text));
}

}  // namespace qjlang
