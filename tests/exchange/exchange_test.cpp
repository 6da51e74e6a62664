// PO and XLIFF exchange: a language's texts out and back in both formats,
// what import leaves alone and why, hostile files, and the exports read by
// gettext's and the translate-toolkit's own programs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "QJ_Language/Codepage.h"
#include "QJ_Language/Database.h"
#include "QJ_Language/LanguageFile.h"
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
    fs::path dir = fs::temp_directory_path() /
                   ("qj-exchange-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Scratch() { fs::create_directories(dir); }
    ~Scratch() { fs::remove_all(dir); }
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
    EXPECT_EQ(report.unchanged, 2u);
    EXPECT_TRUE(report.unmatched.empty());
    EXPECT_EQ(text_Of(target, 1, "Russian"), "Ф&айл");
    EXPECT_EQ(text_Of(target, 4, "Russian"), "Сохранено %1 из %2");
    EXPECT_EQ(text_Of(target, 3, "Russian"), "Строка один\r\nСтрока два");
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
}

// The exports as gettext and the translate-toolkit read them (both come with
// the build's packages), and back through the toolkit's own XLIFF.
TEST(Exchange, OtherToolsReadTheExportsAndTheirXliffComesBack) {
    for (const char* tool : {"msgfmt", "pocount", "po2xliff"})
        ASSERT_TRUE(has_Tool(tool)) << tool << " is missing: scripts/install-deps.sh installs it";
    Scratch scratch;
    Database db = sample();
    const std::string po = scratch.write(
        "ru.po",
        qj::exchange::write_Catalogue(qj::exchange::catalogue_Of(db, "Russian").value(), Format::Po).value());
    EXPECT_EQ(run_Tool("msgfmt --check -o /dev/null '" + po + "'").rfind("exit", 0), std::string::npos);
    std::string counts = run_Tool("pocount --csv '" + po + "'");
    std::erase(counts, ' ');
    EXPECT_NE(counts.find("ru.po,3,"), std::string::npos) << counts;  // three translated of four

    // The toolkit's XLIFF keeps no context, only the reference: enough to match.
    const fs::path xlf = scratch.dir / "ru.xlf";
    ASSERT_EQ(run_Tool("po2xliff '" + po + "' '" + xlf.string() + "'").rfind("exit", 0), std::string::npos);
    Catalogue back = qj::exchange::read_Catalogue(xlf.string(), Format::Xliff).value();
    ASSERT_EQ(back.entries.size(), 4u);
    back.entries[1].target = "Скажи «пока»";
    const qj::exchange::ImportReport report = qj::exchange::apply_Catalogue(db, back, "Russian").value();
    EXPECT_EQ(report.changed, 1u);
    EXPECT_TRUE(report.unmatched.empty());
    EXPECT_EQ(text_Of(db, 2, "Russian"), "Скажи «пока»");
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
}

}  // namespace
