// PO and XLIFF exchange: a language's texts out and back in both formats,
// what import leaves alone and why, hostile files, and the exports read by
// gettext's and the translate-toolkit's own programs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "QJ_Language/Codepage.h"
#include "QJ_Language/Database.h"
#include "QJ_Language/LanguageFile.h"
#include "qj/Process.h"
#include "qj_exchange/Catalogue.h"
#include "qj_exchange/Formats.h"

namespace {

namespace fs = std::filesystem;
using qj::exchange::Catalogue;
using qj::exchange::Format;
using QJ_Language::Database;

// English (default), Russian; texts that test quoting, markup, line breaks
// (VB's CR LF), accelerators and placeholders; one needing review; one with
// no Russian yet; one with no source at all (left out of exports).
Database sample() {
    Database db;
    db.set_LanguageFileName("app.lan");
    db.set_Language("English");
    db.set_Language("Russian");
    db.append_Info("P", "Form1", "", "Caption", "&File", "English");                        // 1
    db.append_Info("P", "Form1", "lbl(2)", "Caption", "Say \"hi\" <b> & 100%", "English");  // 2
    db.append_Info("P", "Form1", "txt", "Text", "Line one\r\nLine two", "English");         // 3
    db.append_Info("P", "Module1", "", "Literal", "Saved %1 of %2", "English");             // 4
    db.append_Info("P", "Form1", "", "Tag", "", "English");                                 // 5
    db.update_Slot("1", "&Файл", "Russian");
    db.update_Slot("2", "Скажи «привет» <b> & 100%", "Russian");
    db.update_Slot("3", "Строка один\r\nСтрока два", "Russian");
    return db;
}

struct Scratch {
    // A new folder of its own: two suites run at once never share it.
    fs::path dir = qj::make_TempFolder("qj-exchange");
    Scratch() {
        if (dir.empty()) throw std::runtime_error("no temporary folder");
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string write(const std::string& name, const std::string& bytes) const {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
};

std::string text_Of(const Database& db, std::int32_t index, const std::string& language) {
    const std::int32_t at = db.find_Translation(index, language);
    return at < 0 ? "<none>" : db.record().Translations[static_cast<std::size_t>(at)].value;
}

std::string run_Tool(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen((command + " 2>&1").c_str(), "r")) {
        char buf[4096];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        const int status = ::pclose(p);
        if (status != 0) out = "exit " + std::to_string(status) + ": " + out;
    }
    return out;
}

bool has_Tool(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

class EveryFormat : public ::testing::TestWithParam<Format> {};

TEST_P(EveryFormat, ALanguageGoesOutAndComesBackChangingOnlyWhatDiffers) {
    Scratch scratch;
    Database db = sample();
    const std::int32_t review = db.find_Translation(3, "Russian");
    QJ_Language::ConfigurationFile record = db.release();
    record.Translations[static_cast<std::size_t>(review)].modified = QJ_Language::True;
    db.assign(std::move(record));

    const Catalogue out = qj::exchange::catalogue_Of(db, "Russian").value();
    ASSERT_EQ(out.entries.size(), 4u);  // index 5 has no source text
    const std::string path = scratch.write(GetParam() == Format::Po ? "ru.po" : "ru.xlf",
                                           qj::exchange::write_Catalogue(out, GetParam()).value());

    Catalogue back = qj::exchange::read_Catalogue(path, GetParam()).value();
    EXPECT_EQ(back.source_language, "English");
    EXPECT_EQ(back.target_language, "Russian");
    ASSERT_EQ(back.entries.size(), out.entries.size());
    for (std::size_t i = 0; i < out.entries.size(); ++i) {
        SCOPED_TRACE(out.entries[i].parameter);
        EXPECT_EQ(back.entries[i].index, out.entries[i].index);
        EXPECT_EQ(back.entries[i].parameter, out.entries[i].parameter);
        EXPECT_EQ(back.entries[i].source, out.entries[i].source);
        EXPECT_EQ(back.entries[i].target, out.entries[i].target);
        EXPECT_EQ(back.entries[i].needs_review, out.entries[i].needs_review);
    }
    EXPECT_TRUE(back.entries[2].needs_review);

    // A translator's work: one text changed, the missing one added.
    back.entries[0].target = "Ф&айл";
    back.entries[3].target = "Сохранено %1 из %2";
    Database target = sample();
    const qj::exchange::ImportReport report = qj::exchange::apply_Catalogue(target, back).value();
    EXPECT_EQ(report.changed, 2u);
    EXPECT_EQ(report.unchanged, 1u);
    EXPECT_EQ(report.review_changed, 1u);  // the file's review mark, on a text already held
    EXPECT_TRUE(report.unmatched.empty());
    EXPECT_EQ(text_Of(target, 1, "Russian"), "Ф&айл");
    EXPECT_EQ(text_Of(target, 4, "Russian"), "Сохранено %1 из %2");
    EXPECT_EQ(text_Of(target, 3, "Russian"), "Строка один\r\nСтрока два");
}

// What the translator's file says of each text comes in with it, as the
// format means it: fuzzy / needs review sets the review flag and a confirmed
// entry clears it, changed or not; LF line breaks an editor made of the
// original's CR LF become CR LF again; a text longer than a language file
// holds is refused, not stored for a save to refuse.
TEST_P(EveryFormat, ImportTakesReviewMarksLineBreaksAndTheBoundOfAText) {
    Scratch scratch;
    Database db = sample();
    db.set_TranslationModified(db.find_Translation(1, "Russian"), QJ_Language::True);
    Catalogue c = qj::exchange::catalogue_Of(db, "Russian").value();
    ASSERT_TRUE(c.entries[0].needs_review);
    c.entries[0].needs_review = false;  // confirmed as it is
    c.entries[1].needs_review = true;   // the translator wants another look
    c.entries[2].target = "Строка 1\nСтрока 2";
    c.entries[2].needs_review = true;
    c.entries[3].target = std::string(70000, 'x');
    const std::string path = scratch.write(GetParam() == Format::Po ? "ru.po" : "ru.xlf",
                                           qj::exchange::write_Catalogue(c, GetParam()).value());

    const qj::exchange::ImportReport report =
        qj::exchange::apply_Catalogue(db, qj::exchange::read_Catalogue(path, GetParam()).value()).value();
    EXPECT_EQ(report.review_changed, 2u);
    EXPECT_EQ(report.changed, 1u);
    EXPECT_EQ(report.breaks_restored, 1u);
    ASSERT_EQ(report.unmatched.size(), 1u);
    EXPECT_EQ(report.unmatched[0].reason,
              "the translation takes 70000 bytes, more than the 65535 a language file holds");
    auto flagged = [&](std::int32_t index) {
        return db.record()
                   .Translations[static_cast<std::size_t>(db.find_Translation(index, "Russian"))]
                   .modified != QJ_Language::False;
    };
    EXPECT_FALSE(flagged(1));
    EXPECT_TRUE(flagged(2));
    EXPECT_TRUE(flagged(3));
    EXPECT_EQ(text_Of(db, 3, "Russian"), "Строка 1\r\nСтрока 2");
    EXPECT_EQ(text_Of(db, 4, "Russian"), "<none>");
}

INSTANTIATE_TEST_SUITE_P(Exchange, EveryFormat, ::testing::Values(Format::Po, Format::Xliff),
                         [](const auto& info) { return info.param == Format::Po ? "Po" : "Xliff"; });

TEST(Exchange, ImportLeavesAloneWhatItCannotMatchAndSaysWhy) {
    Database db = sample();
    Catalogue c;
    c.target_language = "Russian";
    struct Case {
        qj::exchange::Entry entry;
        const char* reason;
    };
    const Case cases[] = {
        {{0, "P.Form1.Caption", "&File", "a", false}, "names no index number"},
        {{99, "P.X.Caption", "&File", "a", false}, "the language file has no index 99"},
        {{1, "P.Other.Caption", "&File", "a", false}, "index 1 is \"P.Form1.Caption\" in the language file"},
        {{1, "P.Form1.Caption", "&Files", "a", false}, "the original text changed since the export"},
    };
    for (const Case& k : cases) c.entries.push_back(k.entry);
    c.entries.push_back({2, "P.Form1.lbl(2).Caption", "Say \"hi\" <b> & 100%", "", false});  // no translation
    const qj::exchange::ImportReport report = qj::exchange::apply_Catalogue(db, c).value();
    ASSERT_EQ(report.unmatched.size(), std::size(cases)) << report.unmatched.back().reason;
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(report.unmatched[i].reason, cases[i].reason);
    EXPECT_EQ(report.empty, 1u);
    EXPECT_EQ(report.changed, 0u);
    EXPECT_EQ(text_Of(db, 1, "Russian"), "&Файл");
    EXPECT_EQ(text_Of(db, 2, "Russian"), "Скажи «привет» <b> & 100%");

    // A language the file lacks, or the source language itself, is refused without a change.
    EXPECT_EQ(qj::exchange::catalogue_Of(db, "Greek").error().category, QJ_Language::Category::Usage);
    EXPECT_FALSE(qj::exchange::catalogue_Of(db, "English"));
    const auto refused = qj::exchange::apply_Catalogue(db, c, "English");
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().describe().find("is the default language"), std::string::npos);
    EXPECT_EQ(text_Of(db, 1, "Russian"), "&Файл");
}

TEST(Exchange, HostileOrForeignFilesAreRefusedWithWhereAndWhy) {
    Scratch scratch;
    struct Case {
        const char* name;
        const char* bytes;
        const char* says;
    };
    const Case cases[] = {
        {"entities.xlf",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>\n"
         "<xliff><file><body><trans-unit id=\"1\"><source>&b;</source></trans-unit></body></file></xliff>",
         "document type declaration is not accepted"},
        {"cut.xlf", "<xliff version=\"1.2\">\n<file><body>\n<trans-unit id=\"1\"><source>a</sou",
         "cut.xlf:3"},
        {"syntax.po", "msgid \"a\"\nmsgstr \"b\nmsgid", "end-of-line within string"},
        {"latin1.po", "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n",
         "ISO-8859-1"},
        // gettext would cut the text at the NUL without a word.
        {"nul.po", "# C:\\0dir\nmsgid \"a\"\nmsgstr \"\"\n\"abc\\0def\"\n",
         "nul.po:4: a text holds the character NUL"},
        {"nulhex.po", "msgid \"a\\\\0\"\nmsgstr \"x\\x00\"\n", "nulhex.po:2: a text holds the character NUL"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string path = scratch.write(k.name, k.bytes);
        const auto read = qj::exchange::read_Catalogue(path, qj::exchange::format_OfPath(path).value());
        ASSERT_FALSE(read) << "read";
        EXPECT_NE(read.error().describe().find(k.says), std::string::npos) << read.error().describe();
    }
    EXPECT_EQ(qj::exchange::format_OfPath("ru.txt").error().category, QJ_Language::Category::Usage);

    // XML cannot hold most control characters: the export says which, not a broken file.
    Database db = sample();
    db.update_Slot("1", std::string("a\x01"), "Russian");
    const auto written =
        qj::exchange::write_Catalogue(qj::exchange::catalogue_Of(db, "Russian").value(), Format::Xliff);
    ASSERT_FALSE(written) << "written";
    EXPECT_NE(written.error().describe().find("U+0001"), std::string::npos) << written.error().describe();
    // Bytes that were no character in a double-byte page fit neither format:
    // the export names each text instead of writing what no reader takes.
    db = sample();
    db.update_Slot("2",
                   "a\xED\xB2\x80"
                   "b",
                   "Russian");  // the stand-in of byte 0x80
    db.update_Slot("4", "\xED\xB2\x82", "Russian");
    for (const Format format : {Format::Po, Format::Xliff}) {
        const auto refused =
            qj::exchange::write_Catalogue(qj::exchange::catalogue_Of(db, "Russian").value(), format);
        ASSERT_FALSE(refused) << "written";
        {
            const std::string what = refused.error().message;
            EXPECT_EQ(what.rfind("2 texts cannot be written in", 0), 0u) << what;
            EXPECT_NE(
                what.find("index 2 (P.Form1.lbl(2).Caption), the translation at character 2: byte 0x80"),
                std::string::npos)
                << what;
            EXPECT_NE(what.find("index 4 (P.Module1.Literal), the translation at character 1: byte 0x82"),
                      std::string::npos)
                << what;
        }
    }
}

// XLIFF is read by its structure: a unit's own <source> and <target>, not
// those of an <alt-trans> (a memory's proposal); each unit in the language
// of its own <file>; a repeated id reported, not taken twice. The review mark
// follows approval first, then the target's state.
TEST(Exchange, XliffIsReadByItsStructure) {
    Database db;
    db.set_LanguageFileName("app.lan");
    for (const char* l : {"English", "German", "French"}) db.set_Language(l);
    db.append_Info("P", "F", "", "Caption", "Yes", "English");  // 1
    db.append_Info("P", "F", "", "Tag", "No", "English");       // 2
    const std::string xliff = R"(<?xml version="1.0"?>
<xliff version="1.2" xmlns="urn:oasis:names:tc:xliff:document:1.2" xmlns:qj="urn:qj:language-file">
 <file original="app.lan" source-language="en" target-language="de" qj:target-language="German"><body>
  <trans-unit id="1" approved="yes"><source>Yes</source><target state="needs-review-translation">Ja</target>
   <alt-trans><source>Yes!</source><target>Jawohl</target></alt-trans></trans-unit>
  <group><trans-unit id="1"><source>Yes</source><target>Doch</target></trans-unit></group>
 </body></file>
 <file original="app.lan" source-language="en" target-language="fr-FR"><body>
  <trans-unit id="2"><source>No</source><target state="needs-translation">Non</target></trans-unit>
 </body></file>
</xliff>)";
    const Catalogue c = qj::exchange::parse_Catalogue(xliff, "mixed.xlf", Format::Xliff).value();
    ASSERT_EQ(c.entries.size(), 3u);
    EXPECT_EQ(c.target_language, "German");
    EXPECT_EQ(c.entries[0].target, "Ja");
    EXPECT_FALSE(c.entries[0].needs_review);  // approved
    EXPECT_EQ(c.entries[2].language_tag, "fr-FR");
    EXPECT_TRUE(c.entries[2].needs_review);
    EXPECT_FALSE(qj::exchange::apply_Catalogue(db, c, "German"));  // two languages
    const qj::exchange::ImportReport report = qj::exchange::apply_Catalogue(db, c).value();
    EXPECT_EQ(report.changed, 2u);
    ASSERT_EQ(report.unmatched.size(), 1u);
    EXPECT_EQ(report.unmatched[0].reason,
              "index 1 appears more than once in the file: only its first entry was taken");
    EXPECT_EQ(text_Of(db, 1, "German"), "Ja");
    EXPECT_EQ(text_Of(db, 2, "French"), "Non");
    EXPECT_EQ(text_Of(db, 1, "French"), "<none>");

    const struct {
        const char* unit;
        const char* target;
        bool needs_review;
    } marks[] = {
        {"approved=\"no\"", "state=\"translated\"", true},
        {"", "state=\"needs-adaptation\"", true},
        {"", "state=\"new\"", true},
        {"", "state=\"signed-off\"", false},
        {"", "", false},
    };
    for (const auto& m : marks) {
        const std::string one = std::string("<xliff><file><body><trans-unit id=\"1\" ") + m.unit +
                                "><source>Yes</source><target " + m.target +
                                ">Ja</target></trans-unit></body></file></xliff>";
        const Catalogue read = qj::exchange::parse_Catalogue(one, "one.xlf", Format::Xliff).value();
        ASSERT_EQ(read.entries.size(), 1u);
        EXPECT_EQ(read.entries[0].needs_review, m.needs_review) << m.unit << " " << m.target;
    }
}

// A plural entry holds several texts where a language file has one: it is
// reported, not taken as its first form.
TEST(Exchange, APluralEntryIsReportedNotTakenAsItsFirstForm) {
    Database db = sample();
    const std::string po =
        "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
        "msgctxt \"4 P.Module1.Literal\"\nmsgid \"Saved %1 of %2\"\nmsgid_plural \"Saved\"\n"
        "msgstr[0] \"Сохранён\"\nmsgstr[1] \"Сохранены\"\n";
    const qj::exchange::ImportReport report =
        qj::exchange::apply_Catalogue(db, qj::exchange::parse_Catalogue(po, "plural.po", Format::Po).value(),
                                      "Russian")
            .value();
    ASSERT_EQ(report.unmatched.size(), 1u);
    EXPECT_NE(report.unmatched[0].reason.find("a plural entry"), std::string::npos)
        << report.unmatched[0].reason;
    EXPECT_FALSE(report.matched_Any());
    EXPECT_EQ(text_Of(db, 4, "Russian"), "<none>");
}

// The sample with the names tools escape or split: "#reserved", and one
// with a blank and a "+".
Database with_Unusual_Names() {
    Database db = sample();
    QJ_Language::ConfigurationFile record = db.release();
    record.indexes.push_back({6, "#reserved", QJ_Language::False});
    record.indexes.push_back({7, "P.Form1.a b+c.Caption", QJ_Language::False});
    db.assign(std::move(record));
    db.update_Slot("6", "Reserved", "English");
    db.update_Slot("7", "Blank", "English");
    return db;
}

// The exports as gettext and the translate-toolkit read them (both come with
// the build's packages): translated texts counted as translated in both
// formats, and what the toolkit gives back (its XLIFF of our PO, its PO of
// that XLIFF or of ours, without our contexts and with references escaped)
// matched again, "#reserved" and a name with a blank included.
TEST(Exchange, OtherToolsReadTheExportsAndWhatTheyGiveBackComesIn) {
    for (const char* tool : {"msgfmt", "pocount", "po2xliff", "xliff2po"})
        ASSERT_TRUE(has_Tool(tool)) << tool << " is missing: scripts/install-deps.sh installs it";
    Scratch scratch;
    Database db = with_Unusual_Names();
    const Catalogue out = qj::exchange::catalogue_Of(db, "Russian").value();
    ASSERT_EQ(out.entries.size(), 6u);
    const std::string po = scratch.write("ru.po", qj::exchange::write_Catalogue(out, Format::Po).value());
    const std::string xlf =
        scratch.write("ru.xlf", qj::exchange::write_Catalogue(out, Format::Xliff).value());
    EXPECT_EQ(run_Tool("msgfmt --check -o /dev/null '" + po + "'").rfind("exit", 0), std::string::npos);
    std::string counts = run_Tool("pocount --csv '" + po + "' '" + xlf + "'");
    std::erase(counts, ' ');
    EXPECT_NE(counts.find("ru.po,3,"), std::string::npos) << counts;  // three translated of six
    EXPECT_NE(counts.find("ru.xlf,3,"), std::string::npos) << counts;

    const struct {
        const char* name;
        std::string command;
        Format format;
    } returns[] = {
        {"po2xliff.xlf", "po2xliff '" + po + "' ", Format::Xliff},
        {"xliff2po.po", "xliff2po '" + xlf + "' ", Format::Po},
        {"round.po", "po2xliff '" + po + "' mid.xlf && xliff2po mid.xlf ", Format::Po},
    };
    for (const auto& r : returns) {
        SCOPED_TRACE(r.name);
        const fs::path back_path = scratch.dir / r.name;
        ASSERT_EQ(
            run_Tool("cd '" + scratch.dir.string() + "' && " + r.command + "'" + back_path.string() + "'")
                .rfind("exit", 0),
            std::string::npos);
        Catalogue back = qj::exchange::read_Catalogue(back_path.string(), r.format).value();
        ASSERT_EQ(back.entries.size(), 6u);
        if (r.format == Format::Xliff)
            EXPECT_EQ(back.target_language, "Russian");  // from the PO header it kept
        for (auto& e : back.entries) e.target = e.source + " (ru)";
        Database target = with_Unusual_Names();
        const qj::exchange::ImportReport report =
            qj::exchange::apply_Catalogue(target, back, "Russian").value();
        EXPECT_EQ(report.changed, 6u);
        for (const auto& u : report.unmatched)
            ADD_FAILURE() << u.index << " " << u.parameter << ": " << u.reason;
        EXPECT_EQ(text_Of(target, 6, "Russian"), "Reserved (ru)");
        EXPECT_EQ(text_Of(target, 7, "Russian"), "Blank (ru)");
    }
}

}  // namespace

namespace {

// qjlang export/import: an unchanged round trip leaves the language file's
// bytes alone; a changed text is saved; a file the import cannot read fails.
TEST(ExchangeCommands, ExportThenImportChangesOnlyWhatTheTranslatorChanged) {
    Scratch scratch;
    Database db = sample();
    QJ_Language::Codepage::set_Default("windows-1251");  // the file holds Russian
    const std::string lan = scratch.write("app.lan", "");
    {
        QJ_Language::ConfigurationFile record = db.release();
        const auto written = QJ_Language::write_LanguageFile(lan, record);
        ASSERT_TRUE(written) << written.error().describe();
    }
    const std::string q = "QJ_CODEPAGE=windows-1251 '" + std::string(QJLANG_EXE) + "' ";
    const std::string po = (scratch.dir / "ru.po").string();
    const std::string xlf = (scratch.dir / "ru.xlf").string();
    ASSERT_EQ(run_Tool(q + "export '" + lan + "' --language Russian -o '" + po + "'"), "");
    ASSERT_EQ(run_Tool(q + "export '" + lan + "' --language Russian --xliff -o '" + xlf + "'"), "");
    const std::string before = run_Tool("cat '" + lan + "'");
    EXPECT_NE(run_Tool(q + "import '" + lan + "' '" + xlf + "'").find("changed: 0\nunchanged: 3\n"),
              std::string::npos);
    EXPECT_EQ(run_Tool("cat '" + lan + "'"), before);

    std::string text = run_Tool("cat '" + po + "'");
    const std::size_t at = text.find("msgstr \"&Файл\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 18, "msgstr \"Ф&айл\"");
    scratch.write("ru.po", text);
    EXPECT_NE(run_Tool(q + "import '" + lan + "' '" + po + "'").find("changed: 1\n"), std::string::npos);
    EXPECT_NE(run_Tool(q + "dump '" + lan + "'").find("Ф&айл"), std::string::npos);

    scratch.write("broken.po", "msgid \"a");
    EXPECT_EQ(
        run_Tool(q + "import '" + lan + "' '" + (scratch.dir / "broken.po").string() + "'").rfind("exit", 0),
        0u);

    // Standard input, as the help offers it.
    text.replace(text.find("msgstr \"Ф&айл\""), 18, "msgstr \"Фа&йл\"");
    scratch.write("ru.po", text);
    EXPECT_NE(run_Tool("cat '" + po + "' | " + q + "import '" + lan + "' - --po").find("changed: 1\n"),
              std::string::npos);
    // A file none of whose entries meets the language file is no success.
    const std::string other =
        scratch.write("other.po", "msgctxt \"99 P.X.Caption\"\nmsgid \"x\"\nmsgstr \"y\"\n");
    const std::string unmatched = run_Tool(q + "import '" + lan + "' '" + other + "' --language Russian");
    EXPECT_EQ(unmatched.rfind("exit", 0), 0u) << unmatched;
    EXPECT_NE(unmatched.find("no entry of the file matched the language file"), std::string::npos)
        << unmatched;
    // A character the language's page lacks: refused with the options import takes.
    text.replace(text.find("msgstr \"Фа&йл\""), 18, "msgstr \"Фа&йл 漢\"");
    scratch.write("ru.po", text);
    const std::string refused = run_Tool(q + "import '" + lan + "' '" + po + "'");
    EXPECT_EQ(refused.rfind("exit", 0), 0u) << refused;
    EXPECT_NE(refused.find("--lossy"), std::string::npos) << refused;
    EXPECT_NE(run_Tool(q + "import '" + lan + "' '" + po + "' --lossy").find("changed: 1\n"),
              std::string::npos);
    EXPECT_NE(run_Tool(q + "dump '" + lan + "'").find("Фа&йл ?"), std::string::npos);
}

}  // namespace

namespace {

// What an export tells others and what an import takes from other editors:
// the file's name without the translator's folders, and "utf8" as UTF-8.
TEST(Exchange, ExportsNameNoFoldersAndUtf8SpeltWithoutADashIsRead) {
    Scratch scratch;
    Database db = sample();
    db.set_LanguageFileName("/home/translator/secret projects/app.lan");
    for (const Format format : {Format::Po, Format::Xliff}) {
        const std::string bytes =
            qj::exchange::write_Catalogue(qj::exchange::catalogue_Of(db, "Russian").value(), format).value();
        EXPECT_EQ(bytes.find("/home/translator"), std::string::npos) << bytes;
        EXPECT_NE(bytes.find("app.lan"), std::string::npos) << bytes;
    }
    const std::string po = scratch.write(
        "utf8.po",
        "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=utf8\\nX-Target-Language: Russian\\n\"\n\n"
        "msgctxt \"1 P.Form1.Caption\"\nmsgid \"&File\"\nmsgstr \"&Файл\"\n");
    const Catalogue read = qj::exchange::read_Catalogue(po, Format::Po).value();
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(read.entries[0].target, "&Файл");
}

}  // namespace
