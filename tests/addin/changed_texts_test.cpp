// Texts edited in the project after they were stored: reported and kept by
// default, stored again when asked for; a change to the project language's
// text of a stored index marks the other languages' translations of it as
// needing review.
#include <gtest/gtest.h>

#include <QJ_Language/Database.h>
#include <QJ_Language/LanguageFile.h>

#include "EngineTestSupport.h"
#include "engine/Preferences.h"

using namespace engine_test;

namespace {

using QJ_Language::Flag;

constexpr const char* kButton = "Project1.frmMain.cmdOK.Caption";
constexpr const char* kForm = "Project1.frmMain.Caption";

// A form and a button, processed once, then given German translations of
// both texts (as a translator would), the form's caption's already flagged.
struct StoredProject {
    Fixture f;
    MemoryComponent* form = nullptr;
    MemoryControl* button = nullptr;

    StoredProject() {
        form = &f.project.add_Component("frmMain", ComponentType::VBForm).with_Property("Caption", "Orders");
        button = &form->add_Control("cmdOK").with_Property("Caption", "Save");
        f.open();
        f.run();
        auto read = QJ_Language::read_LanguageFile(f.lan());
        EXPECT_TRUE(read) << read.error().describe();
        QJ_Language::Database db(std::move(read.value()));
        db.update_Slot(std::to_string(db.get_Index(kButton).iniID), "Speichern", "German");
        db.update_Slot(std::to_string(db.get_Index(kForm).iniID), "Aufträge", "German");
        db.update_Slot(std::to_string(db.get_Index(kButton).iniID), "Enregistrer", "French");
        auto saved = QJ_Language::save_LanguageFile(db, 46000.0);
        EXPECT_TRUE(saved) << saved.error().describe();
    }

    const QJ_Language::Translations& translation(const char* parameter, const std::string& language) {
        const QJ_Language::Database& db = f.window->indexed_Database();
        const std::int32_t at = db.find_Translation(db.get_Index(parameter).iniID, language);
        EXPECT_GE(at, 0) << parameter << " " << language;
        return db.record().Translations.at(static_cast<std::size_t>(at));
    }
};

}  // namespace

TEST(ChangedTexts, ReportedKeptOrStoredWithTheOtherLanguagesFlagged) {
    struct Case {
        const char* name;
        const char* button;  // the button's caption in the project at the second run
        const char* form;    // the form's caption
        bool update;
        std::vector<std::string> changed;  // reported
        const char* stored_button;         // English text of the button after the run
        Flag button_review;                // German and French translations of the button
        Flag form_review;                  // German translation of the form's caption
        long flags;
    };
    const Flag no = QJ_Language::False, yes = QJ_Language::True;
    const std::vector<Case> cases = {
        {"unchanged", "Save", "Orders", false, {}, "Save", no, no, 0},
        {"unchanged, update asked", "Save", "Orders", true, {}, "Save", no, no, 0},
        {"changed, kept", "Save now", "Orders", false, {kButton}, "Save", no, no, 0},
        {"changed, stored", "Save now", "Orders", true, {kButton}, "Save now", yes, no, 2},
        {"form caption changed", "Save", "All orders", false, {}, "Save", no, yes, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredProject p;
        p.button->with_Property("Caption", c.button);
        p.form->with_Property("Caption", c.form);
        p.f.window->Check_update_changed = c.update ? 1 : 0;
        p.f.run();
        const RunReport& report = p.f.window->last_Run();
        ASSERT_TRUE(report.language_file_saved);
        EXPECT_EQ(report.changed_texts, c.changed);
        EXPECT_EQ(report.review_flags_set, c.flags);
        EXPECT_EQ(p.translation(kButton, "English").value, c.stored_button);
        EXPECT_EQ(p.translation(kButton, "English").modified, no);  // the original is never flagged
        EXPECT_EQ(p.translation(kButton, "German").modified, c.button_review);
        EXPECT_EQ(p.translation(kButton, "French").modified, c.button_review);
        EXPECT_EQ(p.translation(kButton, "German").value, "Speichern");
        EXPECT_EQ(p.translation(kForm, "German").modified, c.form_review);
        EXPECT_EQ(p.translation(kForm, "English").value, c.form);

        const std::string_view ignored = p.f.window->IgnoredLog();
        const std::string_view replaced = p.f.window->ReplacedLog();
        const std::string kept =
            std::string(kButton) + " ignored although changed in the project since stored";
        const std::string again = std::string(kButton) + " stored again: changed in the project since stored";
        EXPECT_EQ(ignored.find(kept) != std::string_view::npos, !c.changed.empty() && !c.update);
        EXPECT_EQ(replaced.find(again) != std::string_view::npos, !c.changed.empty() && c.update);
        if (c.changed.empty())
            EXPECT_NE(ignored.find(std::string(kButton) + " ignored because already stored"),
                      std::string::npos);

        // The window's pop-up sums it up.
        const std::string said = p.f.port.popups.empty() ? "" : p.f.port.popups.back().message;
        EXPECT_EQ(said.find("changed in the project since stored") != std::string::npos, !c.changed.empty())
            << said;
        EXPECT_EQ(said.find("marked as needing review") != std::string::npos, c.flags > 0) << said;

        // What the run marked is in the file, for the editor.
        auto read = QJ_Language::read_LanguageFile(p.f.lan());
        ASSERT_TRUE(read);
        EXPECT_EQ(read.value().Translations, p.f.window->database().Translations);
    }
}

TEST(ChangedTexts, AFlagAlreadySetIsNotCountedAgain) {
    StoredProject p;
    p.form->with_Property("Caption", "Open orders");
    p.f.run();
    EXPECT_EQ(p.f.window->last_Run().review_flags_set, 1);
    p.form->with_Property("Caption", "All orders");
    p.f.run();
    EXPECT_EQ(p.f.window->last_Run().review_flags_set, 0);
    EXPECT_EQ(p.translation(kForm, "German").modified, QJ_Language::True);
}

TEST(ChangedTexts, TheWindowKeepsItsChoicesInConfigIni) {
    Fixture f;
    f.open();
    EXPECT_EQ(f.window->Check_update_changed, 0);  // off unless chosen
    EXPECT_EQ(f.window->Combo_Codepage, "");
    f.window->Check_update_changed = 1;
    f.window->Combo_Codepage = " windows-1251 ";
    f.window->Unload();
    EXPECT_TRUE(get_UpdateChanged(f.config));
    EXPECT_EQ(get_Codepage(f.config), "windows-1251");
    f.open();
    EXPECT_EQ(f.window->Check_update_changed, 1);
    EXPECT_EQ(f.window->Combo_Codepage, "windows-1251");
}
