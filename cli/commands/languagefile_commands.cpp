// qjlang dump/write/validate/stats: language files (".lan") from the command
// line. Loading and saving go through Admin, as every other client does;
// only `write --raw` writes a record with the format's writer directly.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "Command.h"
#include "QJ_Language/Admin.h"
#include "QJ_Language/Codepage.h"
#include "QJ_Language/Database.h"
#include "lan/LanFormat.h"
#include "qj/FileIO.h"

namespace qjlang {

namespace {

using QJ_Language::ConfigurationFile;
using QJ_Language::Flag;
using Json = nlohmann::ordered_json;

// Loads without validation, as load_LanguageFile does; a failure names the
// file and the byte offset.
void load(QJ_Language::Admin& admin, const std::string& file) {
    // False asks for no validation, and a failed load throws with Admin's own error text.
    if (!admin.load_LanguageFile(file, QJ_Language::False)) throw CommandFailure{admin.last_Error()};
}

// --- JSON form of the record ------------------------------------------------

template <typename Entry>
Json entry_Json(const Entry& e) {
    // The modified flag becomes a JSON boolean, so any flag value other than False is printed as
    // true.
    return Json{{"iniID", e.iniID}, {"Name", e.Name}, {"modified", e.modified != QJ_Language::False}};
}

std::string dump_Json(const Json& j) {
    // Compact output on one line (indent -1). Invalid UTF-8 is replaced instead of making dump
    // throw.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// One JSON object, streamed element by element so a large file does not need
// a second, much larger tree in memory. Every array element is on a line of
// its own.
void write_Json(const ConfigurationFile& db, std::ostream& out) {
    out << "{\n  \"LanguageFileName\": " << dump_Json(db.LanguageFileName)
        << ",\n  \"UpdateDate\": " << dump_Json(db.UpdateDate)
        << ",\n  \"version\": " << dump_Json(db.version);
    // sep starts as the line break before the first element and then also carries the comma, so no
    // trailing comma is written. An empty array prints as [].
    auto array = [&](const char* name, const auto& elements, auto&& to_json) {
        out << ",\n  \"" << name << "\": [";
        const char* sep = "\n    ";
        for (const auto& e : elements) {
            out << sep << dump_Json(to_json(e));
            sep = ",\n    ";
        }
        out << (elements.empty() ? "]" : "\n  ]");
    };
    array("indexes", db.indexes, [](const auto& e) { return entry_Json(e); });
    array("Languages", db.Languages, [](const auto& e) { return entry_Json(e); });
    // A translation nests its Language and Object as whole entry objects.
    array("Translations", db.Translations, [](const QJ_Language::Translations& t) {
        return Json{{"Language", entry_Json(t.Language)},
                    {"Object", entry_Json(t.Object)},
                    {"modified", t.modified != QJ_Language::False},
                    {"value", t.value}};
    });
    out << "\n}\n";
}

// Reads the JSON form back; every key of the shape is required and no other
// is accepted, so a misspelt key is an error rather than a silent default.
class JsonReader {
public:
    // file_ is used only to name the file in error messages.
    explicit JsonReader(std::string file) : file_(std::move(file)) {}

    ConfigurationFile record(const Json& j) {
        const std::string top = "the top level";
        expect_Keys(j, {"LanguageFileName", "UpdateDate", "version", "indexes", "Languages", "Translations"},
                    top);
        ConfigurationFile db;
        db.LanguageFileName = string(j, "LanguageFileName", "");
        const Json& date = j.at("UpdateDate");
        // An integer or a floating-point number is accepted, and either is read as a double.
        if (!date.is_number()) bad("UpdateDate", "a number (days since 1899-12-30)");
        db.UpdateDate = date.get<double>();
        db.version = string(j, "version", "");
        db.indexes = entries<QJ_Language::indexes>(j, "indexes");
        db.Languages = entries<QJ_Language::Languages>(j, "Languages");
        // Translations are read here rather than with entries, because each element holds two
        // nested entries plus its own fields.
        const Json& translations = array(j, "Translations");
        db.Translations.reserve(translations.size());
        for (std::size_t i = 0; i < translations.size(); ++i) {
            const std::string at = "Translations[" + std::to_string(i) + "]";
            const Json& t = translations[i];
            expect_Keys(t, {"Language", "Object", "modified", "value"}, at);
            QJ_Language::Translations out;
            out.Language = entry<QJ_Language::Languages>(t.at("Language"), at + ".Language");
            out.Object = entry<QJ_Language::indexes>(t.at("Object"), at + ".Object");
            out.modified = flag(t.at("modified"), at + ".modified");
            // The prefix ends in "." so that the path reads, for example, Translations[2].value.
            out.value = string(t, "value", at + ".");
            db.Translations.push_back(std::move(out));
        }
        return db;
    }

private:
    [[noreturn]] void bad(const std::string& where, const std::string& expected) const {
        throw CommandFailure{file_ + ": " + where + ": expected " + expected};
    }

    // Required keys are checked before unknown ones, so an object that lacks one key and holds an
    // extra one reports the missing key.
    void expect_Keys(const Json& j, std::initializer_list<const char*> keys, const std::string& where) const {
        if (!j.is_object()) bad(where, "an object");
        for (const char* k : keys)
            if (!j.contains(k)) bad(where, std::string("the key \"") + k + "\"");
        for (const auto& [k, v] : j.items()) {
            bool known = false;
            for (const char* name : keys) known = known || k == name;
            if (!known) throw CommandFailure{file_ + ": " + where + ": unknown key \"" + k + "\""};
        }
    }

    // prefix plus key names the place in errors; an empty prefix gives just the top-level key.
    std::string string(const Json& j, const char* key, const std::string& prefix) const {
        const Json& v = j.at(key);
        if (!v.is_string()) bad(prefix + key, "a string");
        return v.get<std::string>();
    }

    const Json& array(const Json& j, const char* key) const {
        const Json& v = j.at(key);
        // An empty array [] is how an undimensioned array is written.
        if (!v.is_array()) bad(key, "an array ([] for an undimensioned one)");
        return v;
    }

    // true/false as in a dump; a whole number keeps a client's own flag value.
    Flag flag(const Json& v, const std::string& where) const {
        // true and false map to True and False. An integer within Flag's range is kept as that
        // value, and anything else fails.
        if (v.is_boolean()) return v.get<bool>() ? QJ_Language::True : QJ_Language::False;
        if (v.is_number_integer()) {
            const auto n = v.get<std::int64_t>();
            if (n >= std::numeric_limits<Flag>::min() && n <= std::numeric_limits<Flag>::max())
                return static_cast<Flag>(n);
        }
        // bad never returns, so no value is needed after it.
        bad(where, "true or false");
    }

    template <typename Entry>
    Entry entry(const Json& j, const std::string& where) const {
        expect_Keys(j, {"iniID", "Name", "modified"}, where);
        Entry e;
        const Json& id = j.at("iniID");
        // The id is read as 64 bits first, so a value outside the 32-bit range is caught before
        // the cast instead of wrapping.
        if (!id.is_number_integer() || id.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
            id.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
            bad(where + ".iniID", "a whole number that fits 32 bits");
        e.iniID = static_cast<std::int32_t>(id.get<std::int64_t>());
        e.Name = string(j, "Name", where + ".");
        e.modified = flag(j.at("modified"), where + ".modified");
        return e;
    }

    template <typename Entry>
    std::vector<Entry> entries(const Json& j, const char* key) const {
        const Json& a = array(j, key);
        std::vector<Entry> out;
        out.reserve(a.size());
        for (std::size_t i = 0; i < a.size(); ++i)
            out.push_back(entry<Entry>(a[i], std::string(key) + "[" + std::to_string(i) + "]"));
        return out;
    }

    std::string file_;
};

ConfigurationFile read_JsonRecord(const std::string& file) {
    // A read failure is reported with the reader's own description.
    auto text = qj::read_File(file);
    if (!text) throw CommandFailure{text.error().describe()};
    Json j;
    try {
        j = Json::parse(text.value());
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // Drops the bracketed exception id that nlohmann::json puts before its message, leaving
        // the position and reason after the file name.
        if (const auto p = what.find("] "); p != std::string::npos) what.erase(0, p + 2);
        throw CommandFailure{file + ": " + what};
    }
    // JsonReader checks the parsed tree and converts it as a whole.
    return JsonReader(file).record(j);
}

// --- readable form ------------------------------------------------------------

// "2006-03-01 12:00:00" for days since 1899-12-30; negative dates keep the
// time of day as the positive fraction, as the runtime's dates do.
std::string date_Text(double days) {
    // Non-finite values and magnitudes beyond three million days are refused before the integer
    // conversions below.
    if (!std::isfinite(days) || std::fabs(days) > 3.0e6) return "not a valid date";
    const double whole = std::trunc(days);
    // The time of day comes from the absolute fraction. For example, -1.25 gives whole -1 and
    // 21600 seconds, printed as 1899-12-29 06:00:00.
    auto seconds = static_cast<long long>(std::llround(std::fabs(days - whole) * 86400.0));
    // A fraction that rounds to 86400 seconds carries into the day count here and is reset to 0 on
    // the next line. For days 0, z is 693899.
    long long z = static_cast<long long>(whole) - 25569 + 719468 + seconds / 86400;  // days since 0000-03-01
    seconds %= 86400;
    // era is floor division by 146097, the days of 400 Gregorian years, so a negative z still gets
    // a non-negative day of the era.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // Worked for days 0: doe is 109511, yoe 299, doy 304, mp 9, d 30, m 12 and y 1899, giving
    // 1899-12-30 00:00:00.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months are counted from March (mp 0) so that February ends the counted year. mp 10 and 11
    // become January and February of the next year, which is why y adds one when m <= 2.
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    const long long y = yoe + era * 400 + (m <= 2);
    char buf[160];
    std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", y, m, d, seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    return buf;
}

std::string flag_Text(Flag f) {
    // False prints nothing, True prints a plain marker, and any other value prints its number.
    if (f == QJ_Language::False) return "";
    if (f == QJ_Language::True) return "  [modified]";
    return "  [modified=" + std::to_string(f) + "]";
}

void write_Readable(const ConfigurationFile& db, std::ostream& out) {
    out << "LanguageFileName: " << db.LanguageFileName << '\n';
    // The stored number is printed as JSON gives it, followed by the date read from it.
    out << "UpdateDate: " << dump_Json(db.UpdateDate) << " (" << date_Text(db.UpdateDate) << ")\n";
    out << "version: " << db.version << '\n';
    out << "indexes: " << db.indexes.size() << '\n';
    for (const auto& e : db.indexes)
        out << "  " << e.iniID << "  " << e.Name << flag_Text(e.modified) << '\n';
    out << "Languages: " << db.Languages.size() << '\n';
    for (std::size_t i = 0; i < db.Languages.size(); ++i) {
        const auto& e = db.Languages[i];
        // The first language is marked as the default.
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
    // One Args serves every subcommand, and each subcommand fills only the fields of its own
    // options.
    std::string file, in, out;
    bool json = false, raw = false;
    std::string index, text, language;
};

int dump(const Args& a) {
    QJ_Language::Admin admin;
    load(admin, a.file);
    // The record Admin holds after the load is printed through a reference, without a copy.
    const ConfigurationFile& db = admin.held_ConfigurationFile();
    if (a.json)
        write_Json(db, std::cout);
    else
        write_Readable(db, std::cout);
    // The flush makes a failed write to standard output show in the stream state before the check.
    std::cout.flush();
    if (!std::cout) throw CommandFailure{"cannot write to standard output"};
    return kExitOk;
}

int write(const Args& a) {
    ConfigurationFile db = read_JsonRecord(a.in);
    if (a.raw) {
        // --raw encodes the record with the current code page and writes the bytes atomically,
        // bypassing Admin's save, so the JSON's own LanguageFileName goes into the file unchanged.
        auto bytes = QJ_Language::lan::encode(db, *QJ_Language::Codepage::current());
        if (!bytes) {
            qj::Failure f = bytes.error();
            // The encoder's failure names no file, so OUT is filled in for the message.
            f.file = a.out;
            throw CommandFailure{f.describe()};
        }
        const auto written = qj::write_FileAtomic(a.out, bytes.value());
        if (!written) throw CommandFailure{written.error().describe()};
        return kExitOk;
    }
    // save_LanguageFile writes to the record's own file name.
    db.LanguageFileName = a.out;
    QJ_Language::Admin admin;
    if (!admin.save_LanguageFile(db)) throw CommandFailure{admin.last_Error()};
    return kExitOk;
}

int validate(const Args& a) {
    QJ_Language::Admin admin;
    load(admin, a.file);
    QJ_Language::ValidationReport report;
    // Validation runs on the held record and fills report with the counts of what it drops. A file
    // is written only with --output.
    ConfigurationFile validated =
        QJ_Language::validate_ConfigurationFile(admin.held_ConfigurationFile(), &report);
    std::cout << "unnumbered indexes: " << report.unnumbered_indexes << '\n'
              << "duplicate indexes: " << report.duplicate_indexes << '\n'
              << "unnumbered translations: " << report.unnumbered_translations << '\n'
              << "values with quotes: " << report.values_with_quotes << '\n'
              << "duplicate translations: " << report.duplicate_translations << '\n';
    // When report.applied is false, validation left the database as it was.
    if (!report.applied)
        std::cout
            << "not applied: an array is undimensioned or would be emptied, so the database stays as it is\n";
    if (!a.out.empty()) {
        // The save goes to --output, not to the loaded file.
        validated.LanguageFileName = a.out;
        if (!admin.save_LanguageFile(validated)) throw CommandFailure{admin.last_Error()};
    }
    return kExitOk;
}

// N counts the distinct index numbers; a language's T counts those of them
// that have a translation with a non-empty text in that language. Languages
// are listed once per name, in the order of the Languages array.
//
// Counting needs no record: the reader's scanner hands over each entry with
// its text still in the code page, where equal names are equal bytes (each
// byte decodes to its own character), so only the language names printed are
// converted. It checks and fails exactly as a load does.
class StatsCounter final : public QJ_Language::lan::RecordVisitor {
public:
    // indexes, languages and translations count every entry seen, duplicates included.
    std::size_t indexes = 0, languages = 0, translations = 0;
    // Each distinct iniID gets the next dense number from 0, and that number indexes the columns
    // of done_.
    std::unordered_map<std::int32_t, std::size_t> text_of;  // iniID -> dense number
    std::vector<std::string_view> names;                    // distinct, in order
    // translated[i] is the T count of names[i].
    std::vector<std::size_t> translated;

    void header(std::string_view, double, std::string_view) override {}
    void begin_Array(QJ_Language::lan::Array which, std::size_t count) override {
        if (which == QJ_Language::lan::Array::indexes) text_of.reserve(count);
    }
    void entry(QJ_Language::lan::Array which, const QJ_Language::lan::EntryView& e) override {
        if (which == QJ_Language::lan::Array::indexes) {
            ++indexes;
            // size() is read before the insert. A repeated iniID keeps its first number and
            // inserts nothing, so the map's size ends as N.
            text_of.emplace(e.iniID, text_of.size());
            return;
        }
        // Every entry that is not from the indexes array is counted as a language. Names equal as
        // bytes share one slot in names and translated.
        ++languages;
        if (language_of_.emplace(e.Name, names.size()).second) {
            names.push_back(e.Name);
            translated.push_back(0);
        }
    }
    void translation(const QJ_Language::lan::TranslationView& t) override {
        ++translations;
        // The done_ table, one row per language and one column per distinct index, is rebuilt
        // whenever a translation arrives and its row count differs from the number of names.
        if (done_.size() != names.size())
            done_.assign(names.size(), std::vector<bool>(text_of.size(), false));
        // Translations usually come in runs of one language: look the name
        // up only when it changes.
        if (!has_last_ || t.Language.Name != last_name_) {
            has_last_ = true;
            last_name_ = t.Language.Name;
            const auto it = language_of_.find(t.Language.Name);
            // A language name that is not in Languages gets names.size(), the marker tested on the
            // next line.
            language_ = it == language_of_.end() ? names.size() : it->second;
        }
        // Translations in an unknown language, or with empty text, count only toward translations.
        if (language_ == names.size() || t.value.empty()) return;
        const auto it = text_of.find(t.Object.iniID);
        // An index number missing from indexes, or one already marked for this language, adds
        // nothing, so duplicate translations count once.
        if (it == text_of.end() || done_[language_][it->second]) return;
        done_[language_][it->second] = true;
        ++translated[language_];
    }

private:
    // These keys, names and last_name_ are views copied from the scanner's entries. Whatever they
    // point at must outlive the counter, and stats keeps the counter in the same scope as bytes.
    std::unordered_map<std::string_view, std::size_t> language_of_;
    std::vector<std::vector<bool>> done_;
    std::string_view last_name_;
    bool has_last_ = false;
    std::size_t language_ = 0;
};

int stats(const Args& a) {
    // Reads raw bytes, not a record; counting scans them with StatsCounter instead of loading
    // through Admin.
    const auto bytes = qj::read_File(a.file);
    if (!bytes) throw CommandFailure{bytes.error().describe()};
    StatsCounter counter;
    auto scanned = QJ_Language::lan::scan(bytes.value(), counter);
    if (!scanned) {
        qj::Failure f = scanned.error();
        // The scanner's failure gets the file name added before it is reported.
        f.file = a.file;
        throw CommandFailure{f.describe()};
    }
    const auto cp = QJ_Language::Codepage::current();
    const std::size_t texts = counter.text_of.size();
    std::cout << "indexes: " << counter.indexes << '\n'
              << "languages: " << counter.languages << '\n'
              << "translations: " << counter.translations << '\n';
    for (std::size_t i = 0; i < counter.names.size(); ++i) {
        // Whole percent, rounded down: 100% only when nothing is missing.
        const std::size_t percent = texts == 0 ? 0 : counter.translated[i] * 100 / texts;
        // Only the language names are decoded from the code page, here at printing.
        std::cout << cp->decode(counter.names[i]) << ": " << counter.translated[i] << " of " << texts
                  << " translated (" << percent << "%)\n";
    }
    return kExitOk;
}

// The translator's one edit: the text of an index in a language, the
// language added when it is new (update_Slot), then saved as every save is.
int set_Text(const Args& a) {
    QJ_Language::Admin admin;
    load(admin, a.file);
    // A copy of the held record is edited and then moved through update_Slot.
    ConfigurationFile db = admin.get_ConfigurationFile();
    // std::stoll throws out_of_range for a number beyond long long.
    const long long index = std::stoll(a.index);
    // CLI::PositiveNumber has already rejected non-positive input. Values above the 32-bit maximum
    // are refused before the cast, and an iniID of 0 from the lookup is taken to mean that no
    // index has that number.
    if (index > std::numeric_limits<std::int32_t>::max() ||
        admin.get_IndexBYindex(static_cast<std::int32_t>(index), db).iniID == 0)
        throw CommandFailure{a.file + ": no text has the index " + a.index};
    // db is moved in, and the updated record comes back.
    db = admin.update_Slot(a.index, a.text, a.language, std::move(db));
    // The save goes back to the file that was loaded.
    db.LanguageFileName = a.file;
    if (!admin.save_LanguageFile(db)) throw CommandFailure{admin.last_Error()};
    return kExitOk;
}

}  // namespace

void register_LanguageFileCommands(CLI::App& app, int& exit_code) {
    auto args = std::make_shared<Args>();
    // Wraps a command body into a CLI callback that stores its guarded exit code. body is a plain
    // function pointer, so each subcommand passes its function by name.
    auto run = [&exit_code, args](int (*body)(const Args&)) {
        return [&exit_code, args, body] { exit_code = run_Guarded([&] { return body(*args); }); };
    };

    CLI::App* d = app.add_subcommand("dump", "Print what a language file holds (loaded without validation)");
    d->add_option("FILE", args->file, "Language file (.lan)")->required();
    d->add_flag("--json", args->json, "Print one JSON object (strings in UTF-8, undimensioned arrays as [])");
    add_CodepageOption(*d);
    d->callback(run(dump));

    CLI::App* w = app.add_subcommand(
        "write", "Save the record described by a JSON file (the shape of dump --json) as a language file");
    w->add_option("IN", args->in, "JSON file")->required();
    w->add_option("OUT", args->out, "Language file to write")->required();
    w->add_flag("--raw", args->raw,
                "Write the record exactly as given: no date or version stamp, no validation, "
                "LanguageFileName as given");
    add_CodepageOption(*w);
    w->callback(run(write));

    CLI::App* v = app.add_subcommand("validate", "Report what validation drops from a language file");
    v->add_option("FILE", args->file, "Language file (.lan)")->required();
    v->add_option("-o,--output", args->out, "Save the validated database to this file");
    add_CodepageOption(*v);
    v->callback(run(validate));

    CLI::App* s = app.add_subcommand("stats", "Count indexes, languages and translations of a language file");
    s->add_option("FILE", args->file, "Language file (.lan)")->required();
    add_CodepageOption(*s);
    s->callback(run(stats));

    CLI::App* t =
        app.add_subcommand("set-text", "Set the text of an index in one language (a new language is added)");
    t->add_option("FILE", args->file, "Language file (.lan)")->required();
    // PositiveNumber is checked at parse time; set_Text adds the 32-bit range check and the check
    // that the index exists.
    t->add_option("INDEX", args->index, "Index number")->required()->check(CLI::PositiveNumber);
    t->add_option("TEXT", args->text, "The text")->required();
    t->add_option("--language", args->language, "The language")->required();
    add_CodepageOption(*t);
    t->callback(run(set_Text));
}

}  // namespace qjlang
