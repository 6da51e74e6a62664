// The main window's code-page commands: the Language menu, the column
// header's menu, the status bar's code page and the save's refusal dialog.
#include <QAction>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <exception>

#include "Counted.h"
#include "FrozenTableView.h"
#include "EditorWindow.h"
#include "QJ_Language/Codepage.h"
#include "UnstorableDialog.h"
#include "qj_dialogs/QtText.h"

namespace Babelbox {

using qj_dialogs::from_QString;
using qj_dialogs::to_QString;

// Builds the Language menu's code-page command and a context menu on the column header, both
// leading to choose_Codepage, and installs resolve_Unstorable as the save's callback for texts the
// code page cannot store. choose_Codepage gets a question from the workbench, shows its captions
// in a fixed combo and hands the chosen caption back to the workbench. resolve_Unstorable offers,
// in an UnstorableDialog, the languages that hold the offending texts; it then either changes the
// code page or reports the unsaved file. show_ColumnCodepage mirrors the current column's
// description in the status bar.
void EditorWindow::build_CodepageMenu() {
    QMenu* language = menuBar()->addMenu(QStringLiteral("&Language"));
    language->setObjectName(QStringLiteral("menu_language"));
    QAction* codepage = language->addAction(QStringLiteral("Code &page of this column..."));
    codepage->setObjectName(QStringLiteral("menu_codepage"));
    document_actions_.push_back(codepage);
    connect(codepage, &QAction::triggered, this, [this] { choose_Codepage(current_Col()); });

    // A right click on a language's header offers the same for that column.
    QHeaderView* header = grid_->horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, this, [this, header](const QPoint& at) {
        const int col = header->logicalIndexAt(at);
        // Columns 0 and 1 are not languages, and a closed document has none, so the click opens no
        // menu there.
        if (col < 2 || !doc_.is_Open()) return;
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("menu_header"));
        QAction* choose =
            menu.addAction(QStringLiteral("Code page of %1...").arg(to_QString(doc_.get_Language(col))));
        choose->setObjectName(QStringLiteral("menu_header_codepage"));
        // exec blocks until the menu closes; only the dialog's own action starts the choice, so
        // dismissing the menu does nothing.
        if (menu.exec(header->mapToGlobal(at)) == choose) choose_Codepage(col);
    });
    // The callback returns resolve_Unstorable's result: false when the dialog is cancelled, else
    // whatever change_Codepage reports.
    commands_.on_Unstorable = [this](const std::vector<QJ_Language::UnstorableText>& texts) {
        return resolve_Unstorable(texts);
    };
}

void EditorWindow::show_ColumnCodepage() {
    if (!codepage_panel_) return;
    const int col = current_Col();
    // The panel is blanked when no document is open or the current column is a key column.
    const QString text = doc_.is_Open() && col >= 2 ? to_QString(doc_.describe_Column(col)) : QString();
    // Comparing first spares setting an identical text.
    if (codepage_panel_->text() != text) codepage_panel_->setText(text);
}

void EditorWindow::choose_Codepage(int col) {
    const auto question = workbench_.codepage_Question(col);
    // An empty question means the workbench has nothing to ask for this column, and no dialog
    // opens.
    if (!question) return;
    QStringList items;
    for (const std::string& caption : question->captions) items << to_QString(caption);
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("CodePageDialog"));
    dialog.setWindowTitle(to_QString(question->title));
    dialog.setLabelText(to_QString(question->prompt));
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    // The combo is not editable, so the text preselected here and the one read back are both among
    // the captions.
    dialog.setTextValue(to_QString(codepage_Caption(question->current)));
    if (dialog.exec() != QDialog::Accepted) return;
    workbench_.answer_Codepage(*question, from_QString(dialog.textValue()));
}

bool EditorWindow::resolve_Unstorable(const std::vector<QJ_Language::UnstorableText>& texts) {
    std::vector<UnstorableDialog::Language> languages;
    // Each holding list is moved out of the returned pairs into the dialog's own Language entries.
    for (auto& p : workbench_.languages_Of(texts)) languages.push_back({p.language, std::move(p.holding)});
    UnstorableDialog dialog(texts, std::move(languages), this);
    // A cancelled dialog keeps the document unchanged and unsaved.
    if (dialog.exec() != QDialog::Accepted) {
        show_Status("Not saved: " + counted(texts.size(), "text holds", "texts hold") +
                    " characters the code page lacks");
        return false;
    }
    return change_Codepage(dialog.language(), dialog.codepage());
}

}  // namespace Babelbox
