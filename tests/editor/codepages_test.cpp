// Each language's code page in the document: where it comes from, reading a
// language again in another page, the save's refusal and the choices kept
// per file. No widgets.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "CellChecks.h"
#include "ColumnCodepages.h"
#include "Document.h"
#include "EditorFixture.h"
#include "EditorCommands.h"
#include "QJ_Language/Codepage.h"
#include "QJ_Language/CodepagesFile.h"
#include "QJ_Language/LanguageCodepages.h"

namespace {

using namespace editor_test;
using Babelbox::ColumnCodepages;
using Babelbox::Document;
using Babelbox::CodepageSource;

const std::string kCyrillic[] = {"Настройки программы сохранены", "Счёт не сохранён, проверьте данные",
                                 "Открыть файл перевода и начать работу"};

std::string bytes_Of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

const Codepage& page(const char* name) {
    return *Codepage::get(name);
}

class CodepagesTest : public ::testing::Test {
protected:
    TempDir dir;
    Admin admin;
    Document doc{admin};
    std::string path = dir.file("app.lan");

    void SetUp() override { Codepage::set_Default("windows-1252"); }

    // English and a language the table does not know ("Custom"), whose
    // texts are written in `custom_page`.
    void write_Custom(const char* custom_page, std::vector<std::string> texts) {
        ConfigurationFile db;
        db.LanguageFileName = path;
        db.version = "1.0.0";
        db.Languages = {{1, "English", False}, {2, "Custom", False}};
        for (std::int32_t i = 1; i <= static_cast<std::int32_t>(texts.size()); ++i) {
            const std::string name = "App.frmMain.lbl" + std::to_string(i) + ".Caption";
            db.indexes.push_back({i, name, False});
            db.Translations.push_back(tr(i, name, 1, "English", "Text " + std::to_string(i)));
            db.Translations.push_back(tr(i, name, 2, "Custom", texts[static_cast<std::size_t>(i - 1)]));
        }
        CodepageChoice choice(page("windows-1252"));
        choice.languages = {{"Custom", &page(custom_page)}};
        write_File(path, db, choice);
    }
    void open(ColumnCodepages::Choices chosen = {}) {
        const auto opened = doc.open_LanguageFile(path, std::move(chosen));
        ASSERT_TRUE(opened) << opened.error().describe();
    }
};

TEST_F(CodepagesTest, EachColumnSaysItsPageAndWhereItCameFrom) {
    ConfigurationFile db = sample_DB(path);
    db.Languages.push_back({3, "Russian", False});
    db.Languages.push_back({4, "Custom", False});
    db.Languages.push_back({5, "Mine", False});
    for (std::int32_t i = 1; i <= 2; ++i) {
        db.Translations.push_back(tr(i, db.indexes[i - 1].Name, 3, "Russian", kCyrillic[i - 1]));
        db.Translations.push_back(
            tr(i, db.indexes[i - 1].Name, 4, "Custom", kCyrillic[i - 1] + " " + kCyrillic[2]));
    }
    // Custom is stored as a Cyrillic system writes it, with nothing in the file to say so.
    CodepageChoice written(page("windows-1252"));
    written.languages = {{"Custom", &page("windows-1251")}};
    write_File(path, db, written);

    open({{"mine", &page("windows-1250")}});
    struct Case {
        const char* language;
        const char* page;
        CodepageSource source;
    };
    for (const Case& c : {Case{"English", "windows-1252", CodepageSource::FileDefault},
                          Case{"Russian", "windows-1251", CodepageSource::Table},
                          Case{"Custom", "windows-1251", CodepageSource::Detected},
                          Case{"Mine", "windows-1250", CodepageSource::Chosen}}) {
        const Babelbox::ColumnCodepage got = doc.column_Codepage(doc.get_Col(c.language));
        EXPECT_EQ(got.page->name(), c.page) << c.language;
        EXPECT_EQ(got.source, c.source) << c.language;
    }
    // The guess is used: the texts read as written.
    EXPECT_EQ(doc.cell(1, doc.get_Col("Custom")), kCyrillic[0] + " " + kCyrillic[2]);
    EXPECT_EQ(doc.describe_Column(doc.get_Col("Russian")),
              "Russian \u2014 code page windows-1251 (from the language table)");
    EXPECT_EQ(doc.describe_Column(0), "");
}

TEST_F(CodepagesTest, AnotherPageReadsUntouchedTextsAgainKeepsEditedOnesAndIsUndone) {
    write_Custom("windows-1251", {kCyrillic[0], kCyrillic[1], kCyrillic[2]});
    const std::string original = bytes_Of(path);
    open({{"Custom", &page("windows-1252")}});  // the wrong page, as a translator may have chosen
    const int col = doc.get_Col("Custom");
    const std::string misread = std::string(doc.cell(1, col));
    ASSERT_NE(misread, kCyrillic[0]);
    // Typed in while the column is windows-1252: marked, as that page cannot hold it.
    doc.set_Translation(2, col, "Новый текст");
    EXPECT_NE(Babelbox::report_Cell(doc, 2, col).checks, 0u);

    const ColumnCodepages before = doc.codepages();
    std::vector<Babelbox::TextChange> changes;
    ASSERT_TRUE(doc.change_Codepage("Custom", page("windows-1251"), changes));
    EXPECT_EQ(doc.cell(1, col), kCyrillic[0]);
    EXPECT_EQ(doc.cell(2, col), "Новый текст");
    EXPECT_EQ(doc.cell(3, col), kCyrillic[2]);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(Babelbox::report_Cell(doc, 2, col).checks, 0u);  // the mark follows the page
    EXPECT_EQ(doc.column_Codepage(col).source, CodepageSource::Chosen);
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(bytes_Of(path), original);  // nothing written until saved

    doc.apply_Changes(changes, true);
    doc.set_Codepages(before);
    EXPECT_EQ(doc.cell(1, col), misread);
    EXPECT_EQ(doc.column_Codepage(col).page->name(), "windows-1252");
    ASSERT_TRUE(doc.change_Codepage("Custom", page("windows-1251"), changes));

    ASSERT_TRUE(doc.save_Document());
    // Read back as written: the language in windows-1251, the untouched texts byte for byte.
    CodepageChoice as_written(page("windows-1252"));
    as_written.languages = {{"Custom", &page("windows-1251")}};
    const ConfigurationFile saved = read_File(path, as_written);
    std::vector<std::string> custom;
    for (const auto& t : saved.Translations)
        if (t.Language.Name == "Custom") custom.push_back(t.value);
    EXPECT_EQ(custom, (std::vector<std::string>{kCyrillic[0], "Новый текст", kCyrillic[2]}));
    EXPECT_NE(bytes_Of(path).find(page("windows-1251").encode(kCyrillic[2])), std::string::npos);
}

TEST_F(CodepagesTest, RefusedSaveGoesToTheHandlerAndTheChoiceIsRememberedForTheFile) {
    write_File(path, sample_DB(path));
    const std::string original = bytes_Of(path);
    ScriptedPort port;
    MapStore store;
    Babelbox::LastUsedList last_used(store, [](const std::string&) { return true; });
    Babelbox::EditorCommands commands(doc, port, last_used);
    ASSERT_TRUE(commands.open_LanguageFile(path));
    const int german = doc.get_Col("German");
    doc.set_Translation(1, german, "Главная");

    std::vector<UnstorableText> seen;
    bool change = false;
    commands.on_Unstorable = [&](const std::vector<UnstorableText>& texts) {
        seen = texts;
        if (!change) return false;
        std::vector<Babelbox::TextChange> changes;
        return static_cast<bool>(doc.change_Codepage("German", page("windows-1251"), changes));
    };
    EXPECT_FALSE(commands.save());  // gone back: nothing written, no "?"
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].language, "German");
    EXPECT_EQ(seen[0].index, 1);
    EXPECT_EQ(seen[0].characters, "Главня");  // each once
    EXPECT_EQ(bytes_Of(path), original);
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(Babelbox::suggest_Codepage(doc.MyDB(), "German"), &page("windows-1251"));

    change = true;
    ASSERT_TRUE(commands.save());
    EXPECT_TRUE(port.messages.empty());
    Document again{admin};
    Babelbox::EditorCommands reopen(again, port, last_used);
    ASSERT_TRUE(reopen.open_LanguageFile(path));
    const Babelbox::ColumnCodepage remembered = again.column_Codepage(again.get_Col("German"));
    EXPECT_EQ(remembered.page->name(), "windows-1251");
    EXPECT_EQ(remembered.source, CodepageSource::Saved);
    EXPECT_EQ(again.cell(1, again.get_Col("German")), "Главная");
    EXPECT_EQ(again.cell(2, again.get_Col("German")), "Gut");
    // Saved with the file, where every reader finds it, not in Babelbox's settings.
    EXPECT_EQ(bytes_Of(QJ_Language::codepages_FileName(path)), "QJ_CODEPAGES\t1\nGerman\twindows-1251\n");
    EXPECT_EQ(read_File(path).Translations[1].value, "Главная");
    EXPECT_TRUE(Babelbox::load_Choices(store, path).empty());
}

// A choice an earlier Babelbox kept in its settings still reads the file
// until the first save moves it beside the file; the side file wins over it.
TEST_F(CodepagesTest, ChoicesRememberedInTheSettingsGiveWayToTheSideFile) {
    write_Custom("windows-1251", {kCyrillic[0], kCyrillic[1]});
    MapStore store;
    ASSERT_TRUE(Babelbox::save_Choices(store, path, {{"Custom", &page("windows-1251")}}));
    ScriptedPort port;
    Babelbox::LastUsedList last_used(store, [](const std::string&) { return true; });
    Babelbox::EditorCommands commands(doc, port, last_used);
    ASSERT_TRUE(commands.open_LanguageFile(path));
    const int col = doc.get_Col("Custom");
    EXPECT_EQ(doc.column_Codepage(col).source, CodepageSource::Chosen);
    EXPECT_EQ(doc.cell(1, col), kCyrillic[0]);
    doc.set_Translation(2, col, kCyrillic[2]);
    ASSERT_TRUE(commands.save());
    EXPECT_TRUE(Babelbox::load_Choices(store, path).empty());

    // The side file now decides, over a stale remembered page.
    ASSERT_TRUE(Babelbox::save_Choices(store, path, {{"Custom", &page("windows-1253")}}));
    Document again{admin};
    Babelbox::EditorCommands reopen(again, port, last_used);
    ASSERT_TRUE(reopen.open_LanguageFile(path));
    EXPECT_EQ(again.column_Codepage(col).source, CodepageSource::Saved);
    EXPECT_EQ(again.cell(2, col), kCyrillic[2]);

    // A side file that cannot be read opens nothing, and says where.
    std::ofstream(QJ_Language::codepages_FileName(path), std::ios::binary) << "QJ_CODEPAGES\t1\nCustom\n";
    Document refused{admin};
    const auto opened = refused.open_LanguageFile(path, {});
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().line, 2u);
    EXPECT_EQ(opened.error().file, QJ_Language::codepages_FileName(path));
}

TEST_F(CodepagesTest, SuggestionsAndStoredChoices) {
    ConfigurationFile db;
    auto text = [&](const char* language, const std::string& value) {
        db.Translations.push_back(tr(1, "A", 1, language, value));
    };
    text("Custom", "Ελληνικά κείμενα");
    text("Mixed", "Ελληνικά");
    text("Mixed", "Русский");
    text("Nihongo", "設定を表示");
    text("Russian", "Привет");
    struct Case {
        const char* language;
        const char* page;  // nullptr: none holds them all
    };
    for (const Case& c : {Case{"Custom", "windows-1253"}, Case{"Mixed", nullptr},
                          Case{"Nihongo", "windows-932"}, Case{"Russian", "windows-1251"}}) {
        const Codepage* got = Babelbox::suggest_Codepage(db, c.language);
        EXPECT_EQ(got ? got->name() : "none", c.page ? c.page : "none") << c.language;
    }

    // Names with the settings' separators, and a page this build does not know, which is left out.
    MapStore store;
    const ColumnCodepages::Choices choices = {{"A=B;C/D\\E", &page("windows-1250")},
                                              {"Ελληνικά", &page("windows-1253")}};
    ASSERT_TRUE(Babelbox::save_Choices(store, path, choices));
    EXPECT_EQ(Babelbox::load_Choices(store, path), choices);
    EXPECT_TRUE(Babelbox::load_Choices(store, dir.file("other.lan")).empty());
    store.values.begin()->second += ";Other=no-such-page";
    EXPECT_EQ(Babelbox::load_Choices(store, path), choices);
}

}  // namespace
