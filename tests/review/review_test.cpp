// The checks of a translation against its original, and the progress of each
// language, as the editor and qjlang show them.
#include <gtest/gtest.h>

#include <string>

#include "QJ_Language/Codepage.h"
#include "QJ_Language/Database.h"
#include "qj_review/Progress.h"
#include "qj_review/TextChecks.h"
#include "qj_review/WindowsForms.h"

namespace {

using qj::review::bit_Of;
using qj::review::Check;
using qj::review::CheckMask;

TEST(TextChecks, EachRuleOnItsOwnCases) {
    const auto cp1252 = QJ_Language::Codepage::get("windows-1252");
    struct Case {
        const char* source;
        const char* text;
        CheckMask expected;
    };
    const Case cases[] = {
        {"&File", "&Datei", 0},
        {"Saved %1 of %2", "%2 von %1 gespeichert", 0},  // order may change
        {"Saved %1 of %2", "%1 gespeichert", bit_Of(Check::Placeholders)},
        {"100% done", "100 % fertig", 0},  // a percent sign is no placeholder
        {"Save %1", "Speichern %1 %1", bit_Of(Check::Placeholders)},
        {"&File", "Datei", bit_Of(Check::Accelerators)},
        {"Fish && Chips", "Fisch && Pommes", 0},  // "&&" shows one &: no accelerator
        {"Fish && &Chips", "&Fisch && Pommes", 0},
        {"Name: ", "Name:", bit_Of(Check::OuterBlanks)},
        {"  Indented", "Eingerückt", bit_Of(Check::OuterBlanks)},
        {"Line one\r\nLine two", "Zeile eins\nZeile zwei", 0},  // CR LF and LF are one break each
        {"Line one\r\nLine two", "Zeile eins Zeile zwei", bit_Of(Check::LineBreaks)},
        {"OK", "", bit_Of(Check::EmptyText)},
        {"OK", "   ", bit_Of(Check::EmptyText)},
        {"", "", 0},
        {"&Save %1", "Speichern", bit_Of(Check::Accelerators) | bit_Of(Check::Placeholders)},
        {"Settings", "Настройки", bit_Of(Check::Codepage)},
        {"Cafe", "Café", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.source) + " / " + k.text);
        EXPECT_EQ(qj::review::check_Text(k.source, k.text, cp1252.get()), k.expected);
    }
    EXPECT_EQ(qj::review::check_Text("Settings", "Настройки", nullptr), 0u);  // no code page: not checked
    // A double-byte page answers for its own characters.
    const auto cp932 = QJ_Language::Codepage::get("932");
    EXPECT_EQ(qj::review::check_Text("Settings", "設定を表示", cp932.get()), 0u);
    EXPECT_EQ(qj::review::check_Text("Settings", "Einstellungen ändern", cp932.get()),
              bit_Of(Check::Codepage));
}

TEST(TextChecks, FindingsSayWhatDiffersAndEveryCheckIsNamed) {
    const auto cp1252 = QJ_Language::Codepage::get("windows-1252");
    EXPECT_EQ(
        qj::review::describe_Finding(Check::Placeholders, "Saved %1 of %2", "%3 gespeichert %1", nullptr),
        "missing: %2; not in the default text: %3");
    EXPECT_EQ(qj::review::describe_Finding(Check::Codepage, "x", "Счёт «Ж» Ж", cp1252.get()),
              "С U+0421, ч U+0447, ё U+0451, т U+0442, Ж U+0416 (code page windows-1252)");
    EXPECT_EQ(qj::review::describe_Finding(Check::LineBreaks, "a\r\nb", "ab", nullptr),
              "0 line breaks, the default text 1");
    for (const auto& info : qj::review::all_Checks()) {
        EXPECT_EQ(&qj::review::info_Of(info.check), &info);
        EXPECT_FALSE(info.name.empty());
        EXPECT_FALSE(info.explanation.empty());
    }
}

TEST(Progress, CountsEachNumberOncePerLanguage) {
    QJ_Language::Database db;
    db.set_LanguageFileName("app.lan");
    for (const char* l : {"English", "German", "Russian"}) db.set_Language(l);
    db.append_Info("P", "F", "", "Caption", "&File", "English");     // 1
    db.append_Info("P", "F", "b", "Caption", "Save %1", "English");  // 2
    db.append_Info("P", "F", "c", "Caption", "Close", "English");    // 3
    db.update_Slot("1", "&Datei", "German");
    db.update_Slot("2", "Speichern", "German");  // placeholder lost
    db.update_Slot("1", "&Файл", "Russian");
    QJ_Language::ConfigurationFile record = db.release();
    for (auto& t : record.Translations)
        if (t.Language.Name == "German" && t.Object.iniID == 1) t.modified = QJ_Language::True;
    record.Translations.push_back(record.Translations.back());  // a duplicate counts once
    db.assign(std::move(record));

    const auto cp1252 = QJ_Language::Codepage::get("windows-1252");
    const auto cp1251 = QJ_Language::Codepage::get("windows-1251");
    const qj::review::Progress p = qj::review::progress_Of(
        db, [&](const std::string& language) { return language == "Russian" ? cp1251.get() : cp1252.get(); });
    EXPECT_EQ(p.numbers, 3u);
    ASSERT_EQ(p.languages.size(), 3u);
    struct Row {
        const char* name;
        std::size_t translated, review, warnings;
    };
    const Row rows[] = {{"English", 3, 0, 0}, {"German", 2, 1, 1}, {"Russian", 1, 0, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(p.languages[i].name, rows[i].name);
        EXPECT_EQ(p.languages[i].translated, rows[i].translated);
        EXPECT_EQ(p.languages[i].needs_review, rows[i].review);
        EXPECT_EQ(p.languages[i].with_warnings, rows[i].warnings);
    }
}

}  // namespace

namespace {

// A character the page lacks whose Windows form it holds is suggested that
// form: the JIS mappings of 〜 ‖ − against Windows' ～ ∥ － in 932.
TEST(WindowsForms, ACharacterThePageLacksIsSuggestedTheFormItHolds) {
    const auto cp932 = QJ_Language::Codepage::get("932");
    const auto cp1252 = QJ_Language::Codepage::get("windows-1252");
    struct Case {
        const char* character;
        const QJ_Language::Codepage* page;
        const char* form;  // "" when none is suggested
    };
    const Case cases[] = {
        {"\u301C", cp932.get(), "\uFF5E"},  // WAVE DASH -> FULLWIDTH TILDE
        {"\u2016", cp932.get(), "\u2225"},  // DOUBLE VERTICAL LINE -> PARALLEL TO
        {"\u2212", cp932.get(), "\uFF0D"},  // MINUS SIGN -> FULLWIDTH HYPHEN-MINUS
        {"\uFF5E", cp932.get(), ""},        // the page holds it: nothing to suggest
        {"\u301C", cp1252.get(), ""},       // the page holds neither form
        {"\u0436", cp932.get(), ""},        // a character with no other form (the page holds it)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.character) + " in " + c.page->name());
        EXPECT_EQ(qj::review::windows_Form(c.character, *c.page), c.form);
    }
    // A text: each such character once, replaced by its form; others stay.
    const std::string text = "10\u301C20 \u2212 \u301C \u0E01";
    const auto forms = qj::review::suggest_Forms(text, *cp932);
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[0].character, "\u301C");
    EXPECT_EQ(forms[1].form, "\uFF0D");
    EXPECT_EQ(qj::review::with_WindowsForms(text, *cp932), "10\uFF5E20 \uFF0D \uFF5E \u0E01");
    // The code-page finding names the form to use.
    const std::string finding = qj::review::describe_Finding(Check::Codepage, "", text, cp932.get());
    EXPECT_NE(finding.find("\u301C U+301C, use \uFF5E U+FF5E"), std::string::npos) << finding;
    EXPECT_NE(finding.find("\u0E01"), std::string::npos) << finding;
}

}  // namespace
