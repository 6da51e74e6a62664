// The main window's code-page commands: the Language menu, the column
// header's menu, the status bar's code page and the save's refusal dialog.
#include <QAction>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <exception>

#include "FrozenTableView.h"
#include "MainWindow.h"
#include "QJ_Language/Codepage.h"
#include "UnstorableDialog.h"
#include "qj_dialogs/QtText.h"

namespace Babelbox {

using qj_dialogs::from_QString;
using qj_dialogs::to_QString;

void Main::build_CodepageMenu() {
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
        if (col < 2 || !doc_.is_Open()) return;
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("menu_header"));
        QAction* choose =
            menu.addAction(QStringLiteral("Code page of %1...").arg(to_QString(doc_.get_Language(col))));
        choose->setObjectName(QStringLiteral("menu_header_codepage"));
        if (menu.exec(header->mapToGlobal(at)) == choose) choose_Codepage(col);
    });
    commands_.on_Unstorable = [this](const std::vector<QJ_Language::UnstorableText>& texts) {
        return resolve_Unstorable(texts);
    };
}

void Main::show_ColumnPage() {
    if (!codepage_panel_) return;
    const int col = current_Col();
    const QString text = doc_.is_Open() && col >= 2 ? to_QString(doc_.describe_Column(col)) : QString();
    if (codepage_panel_->text() != text) codepage_panel_->setText(text);
}

void Main::choose_Codepage(int col) {
    if (!doc_.is_Open()) return;
    if (col < 2) {
        show_Status("Choose a cell of a language column first: each language has its own code page");
        return;
    }
    const std::string language = doc_.get_Language(col);
    const ColumnPage now = doc_.column_Page(col);
    QStringList items;
    for (const std::string& name : ansi_Codepages()) items << to_QString(name);
    const QString current = to_QString(now.page->name());
    if (!items.contains(current)) items.prepend(current);

    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("CodePageDialog"));
    dialog.setWindowTitle(QStringLiteral("Code page of %1").arg(to_QString(language)));
    dialog.setLabelText(QStringLiteral("The texts of %1 are read and saved in code page %2 %3.\n"
                                       "Read them in, and save them in:")
                            .arg(to_QString(language), current, to_QString(describe_Source(now.source))));
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    dialog.setTextValue(current);
    if (dialog.exec() != QDialog::Accepted) return;
    const std::string chosen = from_QString(dialog.textValue());
    if (chosen != now.page->name() || now.source != PageSource::Chosen) change_Codepage(language, chosen);
}

bool Main::resolve_Unstorable(const std::vector<QJ_Language::UnstorableText>& texts) {
    std::vector<UnstorableDialog::Language> languages;
    for (const auto& p : workbench_.languages_Of(texts)) languages.push_back({p.language, p.page});
    UnstorableDialog dialog(texts, std::move(languages), this);
    if (dialog.exec() != QDialog::Accepted) {
        show_Status("Not saved: " + std::to_string(texts.size()) +
                    " texts hold characters their code page lacks");
        return false;
    }
    return change_Codepage(dialog.language(), dialog.codepage());
}

}  // namespace Babelbox
