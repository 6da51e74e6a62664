// The code pages in the window: a file of four languages in four code pages
// (one double-byte) edited and saved, each column's page in its header
// tooltip and the status bar, the Language menu and the save's refusal.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QUndoStack>
#include <fstream>
#include <functional>
#include <iterator>

#include "QJ_Language/Codepage.h"
#include "QJ_Language/LanguageCodepages.h"
#include "UnstorableDialog.h"
#include "WindowFixture.h"

namespace {

using namespace editor_test;

std::string bytes_Of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// English, Russian, Greek and Japanese (a trail byte 0x5C in 表): each in the
// page the table gives its name.
ConfigurationFile four_Codepages(const std::string& path) {
    ConfigurationFile db;
    db.LanguageFileName = path;
    db.version = "1.0.0";
    db.indexes = {{1, "App.frmMain.Caption", False}, {2, "App.frmMain.cmdShow.Caption", False}};
    db.Languages = {
        {1, "English", False}, {2, "Russian", False}, {3, "Greek", False}, {4, "Japanese", False}};
    const char* texts[2][4] = {{"Café settings", "Настройки", "Ρυθμίσεις", "設定"},
                               {"Show", "Показать", "Εμφάνιση", "表示する"}};
    for (int i = 0; i < 2; ++i)
        for (int l = 0; l < 4; ++l)
            db.Translations.push_back(tr(i + 1, db.indexes[static_cast<std::size_t>(i)].Name, l + 1,
                                         db.Languages[static_cast<std::size_t>(l)].Name, texts[i][l]));
    return db;
}

class CodepagesWindowTest : public WindowTest {
protected:
    void SetUp() override {
        QJ_Language::Codepage::set_Default("windows-1252");
        WindowTest::SetUp();
    }
    // Answers the next modal dialog with `answer` once it is shown (the
    // busy sign runs the event loop before it is).
    static void answer_Modal(std::function<void(QWidget*)> answer, int tries = 200) {
        QTimer::singleShot(10, [answer = std::move(answer), tries]() mutable {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal && tries > 0) return answer_Modal(std::move(answer), tries - 1);
            ASSERT_NE(modal, nullptr) << "no dialog was shown";
            answer(modal);
        });
    }
    void edit(int model_row, int col, const QString& text) {
        QAbstractItemModel* model = main->grid()->model();
        ASSERT_TRUE(model->setData(model->index(model_row, col), text));
    }
};

TEST_F(CodepagesWindowTest, FourPagesEditedAndSavedStayByteIdenticalWhereUntouched) {
    ConfigurationFile db = four_Codepages(path);
    write_File(path, db);
    open();
    QAbstractItemModel* model = main->grid()->model();
    const QString tips[] = {"English \u2014 code page windows-1252 (file default)",
                            "Russian \u2014 code page windows-1251 (from the language table)",
                            "Greek \u2014 code page windows-1253 (from the language table)",
                            "Japanese \u2014 code page windows-932 (from the language table)"};
    for (int l = 0; l < 4; ++l) EXPECT_EQ(model->headerData(l + 2, Qt::Horizontal, Qt::ToolTipRole), tips[l]);
    EXPECT_EQ(cell(1, 5), QString::fromUtf8("表示する"));
    main->set_Current(2, 5);
    EXPECT_EQ(find<QLabel>("StatusBar_Codepage")->text(), tips[3]);

    edit(0, 4, QString::fromUtf8("Ρυθμίσεις εφαρμογής"));
    action("menu_save")->trigger();
    ASSERT_FALSE(main->document().Modified());
    // What the library writes for the same record with the one edit and the
    // stamp the save gave: the same bytes.
    const ConfigurationFile saved = read_File(path);
    db.Translations[2].value = "Ρυθμίσεις εφαρμογής";
    db.UpdateDate = saved.UpdateDate;
    db.version = saved.version;
    write_File(dir.file("expected.lan"), db);
    EXPECT_EQ(bytes_Of(path), bytes_Of(dir.file("expected.lan")));
}

TEST_F(CodepagesWindowTest, LanguageMenuChangesAPageUndoably) {
    write_File(path, sample_DB(path));
    open();
    main->set_Current(1, 3);
    answer_Modal([](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), "CodePageDialog");
        // Each page with the script it is for.
        EXPECT_EQ(dialog->textValue(), "windows-1252 Western European");
        EXPECT_TRUE(dialog->comboBoxItems().contains("windows-949 Korean"));
        dialog->setTextValue("windows-1250 Central European");
        dialog->accept();
    });
    action("menu_codepage")->trigger();
    EXPECT_EQ(main->grid()->model()->headerData(3, Qt::Horizontal, Qt::ToolTipRole),
              "German \u2014 code page windows-1250 (your choice)");
    EXPECT_EQ(find<QLabel>("StatusBar_Codepage")->text(),
              "German \u2014 code page windows-1250 (your choice)");
    EXPECT_TRUE(main->document().Modified());
    main->undo_Stack().undo();
    EXPECT_EQ(main->document().column_Codepage(3).page->name(), "windows-1252");
    EXPECT_FALSE(main->document().Modified());
}

TEST_F(CodepagesWindowTest, RefusedSaveListsTheTextsAndChangesThePageOrGoesBack) {
    write_File(path, sample_DB(path));
    const std::string original = bytes_Of(path);
    open();
    edit(0, 3, QString::fromUtf8("Главная"));

    answer_Modal([](QWidget* modal) {
        ASSERT_EQ(modal->objectName(), "UnstorableDialog");
        auto* table = modal->findChild<QTableWidget*>("Table_Unstorable");
        ASSERT_EQ(table->rowCount(), 1);
        EXPECT_EQ(table->item(0, 0)->text(), "German");
        EXPECT_EQ(table->item(0, 1)->text(), "1");
        EXPECT_TRUE(table->item(0, 3)->text().startsWith(QString::fromUtf8("Г (U+0413)")));
        // Only pages that hold the text are offered, the Cyrillic one first.
        auto* pages = modal->findChild<QComboBox*>("Combo_Codepage");
        EXPECT_EQ(pages->currentText(), "windows-1251 Cyrillic");
        for (int i = 0; i < pages->count(); ++i) {
            const auto page = QJ_Language::Codepage::get(pages->itemData(i).toString().toStdString());
            EXPECT_TRUE(page->can_Encode("Главная")) << page->name();
        }
        EXPECT_LT(pages->count(), 14);
        modal->findChild<QPushButton*>("Command_GoBack")->click();
    });
    action("menu_save")->trigger();
    EXPECT_EQ(bytes_Of(path), original);
    EXPECT_TRUE(main->document().Modified());

    answer_Modal([](QWidget* modal) { modal->findChild<QPushButton*>("Command_ChangeCodepage")->click(); });
    action("menu_save")->trigger();
    EXPECT_FALSE(main->document().Modified());
    CodepageChoice as_written(*QJ_Language::Codepage::get("windows-1252"));
    as_written.languages = {{"German", QJ_Language::Codepage::get("windows-1251").get()}};
    EXPECT_EQ(read_File(path, as_written).Translations[1].value, "Главная");
    EXPECT_TRUE(port.messages.empty());
    // The page is saved with the file: a reader that chooses nothing reads it too.
    EXPECT_EQ(bytes_Of(path + ".codepages"), "QJ_CODEPAGES\t1\nGerman\twindows-1251\n");
    EXPECT_EQ(read_File(path).Translations[1].value, "Главная");
}

// Thai beside Japanese: no Windows code page holds both, so no change of
// page is offered (one would turn the texts into other characters).
TEST_F(CodepagesWindowTest, RefusedSaveOffersNoPageWhenNoneHoldsTheTexts) {
    write_File(path, sample_DB(path));
    const std::string original = bytes_Of(path);
    open();
    edit(0, 3, QString::fromUtf8("設定 ไทย"));
    bool shown = false;
    answer_Modal([&shown](QWidget* modal) {
        shown = true;
        auto* pages = modal->findChild<QComboBox*>("Combo_Codepage");
        EXPECT_EQ(pages->count(), 0);
        EXPECT_FALSE(pages->isEnabled());
        EXPECT_FALSE(modal->findChild<QPushButton*>("Command_ChangeCodepage")->isVisibleTo(modal));
        modal->findChild<QPushButton*>("Command_GoBack")->click();
    });
    action("menu_save")->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(bytes_Of(path), original);
    EXPECT_EQ(cell(0, 3), QString::fromUtf8("設定 ไทย"));
}

}  // namespace
