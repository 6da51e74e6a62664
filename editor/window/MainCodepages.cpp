// The main window's code-page commands: the Language menu, the column
// header's menu, the status bar's code page and the save's refusal dialog.
#include <QAction>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>
#include <algorithm>
#include <exception>

#include "Counted.h"
#include "EditCommands.h"
#include "FrozenTableView.h"
#include "MainWindow.h"
#include "QJ_Language/Codepage.h"
#include "UnstorableDialog.h"
#include "qj_dialogs/QtText.h"

namespace Babelbox {

using qj_dialogs::from_QString;
using qj_dialogs::to_QString;

// Adds the Language menu, whose one action works on the grid's current column, plus the header's
// right-click menu and the save's callback for unstorable texts.
void MainWindow::build_CodepageMenu() {
    QMenu* language = menuBar()->addMenu(QStringLiteral("&Language"));
    language->setObjectName(QStringLiteral("menu_language"));
    QAction* codepage = language->addAction(QStringLiteral("Code &page of this column..."));
    codepage->setObjectName(QStringLiteral("menu_codepage"));
    document_actions_.push_back(codepage);
    connect(codepage, &QAction::triggered, this, [this] { choose_Codepage(current_Col()); });

    // A right click on a language's header offers the same for that column.
    QHeaderView* header = grid_->horizontalHeader();
    // With CustomContextMenu the header emits customContextMenuRequested with the click point
    // instead of showing its own menu.
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, this, [this, header](const QPoint& at) {
        const int col = header->logicalIndexAt(at);
        // logicalIndexAt gives -1 outside every section, so that case and the first two columns,
        // which are not languages, get no menu.
        if (col < 2 || !doc_.is_Open()) return;
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("menu_header"));
        QAction* choose =
            menu.addAction(QStringLiteral("Code page of %1...").arg(to_QString(doc_.get_Language(col))));
        choose->setObjectName(QStringLiteral("menu_header_codepage"));
        // exec blocks and returns the triggered action, or nullptr when the menu is dismissed.
        if (menu.exec(header->mapToGlobal(at)) == choose) choose_Codepage(col);
    });
    // The save hands over the texts its code page cannot hold; the answer is true only when a new
    // page was chosen and applied.
    commands_.on_Unstorable = [this](const std::vector<QJ_Language::UnstorableText>& texts) {
        return resolve_Unstorable(texts);
    };
}

void MainWindow::show_ColumnPage() {
    if (!codepage_panel_) return;
    const int col = current_Col();
    const QString text = doc_.is_Open() && col >= 2 ? to_QString(doc_.describe_Column(col)) : QString();
    if (codepage_panel_->text() != text) codepage_panel_->setText(text);
}

void MainWindow::choose_Codepage(int col) {
    if (!doc_.is_Open()) return;
    if (col < 2) {
        show_Status("Choose a cell of a language column first: each language has its own code page");
        return;
    }
    const std::string language = doc_.get_Language(col);
    const ColumnPage now = doc_.column_Page(col);
    // Each page with its script; the names alone go back to the document.
    std::vector<std::string> names = ansi_Codepages();
    const std::string current = now.page->name();
    // A current page missing from the list is put first, so the dialog can preselect it and its
    // index still maps back into names.
    if (std::find(names.begin(), names.end(), current) == names.end()) names.insert(names.begin(), current);
    QStringList items;
    // items and names stay parallel: the caption at index i belongs to names[i], and the lookup
    // after exec relies on that.
    for (const std::string& name : names) items << to_QString(codepage_Caption(name));

    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("CodePageDialog"));
    dialog.setWindowTitle(QStringLiteral("Code page of %1").arg(to_QString(language)));
    dialog.setLabelText(QStringLiteral("The texts of %1 are read and saved in code page %2 %3.\n"
                                       "Read them in, and save them in:")
                            .arg(to_QString(language), to_QString(codepage_Caption(current)),
                                 to_QString(describe_Source(now.source))));
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    dialog.setTextValue(to_QString(codepage_Caption(current)));
    if (dialog.exec() != QDialog::Accepted) return;
    const qsizetype at = items.indexOf(dialog.textValue());
    if (at < 0) return;
    const std::string chosen = names[static_cast<std::size_t>(at)];
    // Picking the page already in use still goes through when its source is not
    // PageSource::Chosen, so that it becomes a chosen one.
    if (chosen != now.page->name() || now.source != PageSource::Chosen) change_Codepage(language, chosen);
}

bool MainWindow::change_Codepage(const std::string& language, const std::string& codepage) {
    const QJ_Language::Codepage* page = nullptr;
    try {
        // Codepage::get may throw for a name it cannot serve; the message is shown and nothing
        // changes.
        page = QJ_Language::Codepage::get(codepage).get();
    } catch (const std::exception& e) {
        prompts_->show_Message(e.what(), "", Icon::Exclamation);
        return false;
    }
    // The pages before the change and the text changes it makes both go into the undo command.
    ColumnCodepages before = doc_.pages();
    std::vector<TextChange> changes;
    prompts_->set_Busy(true);
    QJ_Language::Status done = doc_.change_Codepage(language, *page, changes);
    prompts_->set_Busy(false);
    if (!done) {
        prompts_->show_Message(
            "The texts of " + language + " could not be read again:\n" + done.error().describe(), "",
            Icon::Critical);
        return false;
    }
    // Only a successful change reaches the undo stack, which takes ownership of the command.
    undo_->push(new CodepageCommand(doc_, std::move(before), std::move(changes),
                                    QStringLiteral("Code page of %1").arg(to_QString(language))));
    show_Status(language + " is now read and saved in code page " + page->name() + " (saved with the file)");
    return true;
}

bool MainWindow::resolve_Unstorable(const std::vector<QJ_Language::UnstorableText>& texts) {
    std::vector<UnstorableDialog::Language> languages;
    for (const auto& t : texts) {
        // Texts without a language are skipped; each other language is listed once, in order of
        // first appearance, with holding_Codepages' list for it.
        if (t.language.empty()) continue;
        bool seen = false;
        for (const auto& l : languages) seen = seen || l.name == t.language;
        if (!seen) languages.push_back({t.language, holding_Codepages(doc_.MyDB(), t.language)});
    }
    UnstorableDialog dialog(texts, std::move(languages), this);
    // On cancel nothing changes, and the status line gives the count of refused texts.
    if (dialog.exec() != QDialog::Accepted) {
        show_Status("Not saved: " + counted(texts.size(), "text holds", "texts hold") +
                    " characters the code page lacks");
        return false;
    }
    // The dialog's language and code page go through the same path as the menu, undo step
    // included.
    return change_Codepage(dialog.language(), dialog.codepage());
}

}  // namespace Babelbox
