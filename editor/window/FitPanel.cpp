#include "FitPanel.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include "Document.h"
#include "FitPreview.h"
#include "qj_dialogs/QtText.h"

namespace Babelbox {

FitPanel::FitPanel(QStatusBar* bar) {
    checks_.set_Measurer(&measurer_);
    label_ = new QLabel(bar);
    label_->setObjectName(QStringLiteral("StatusBar_Fit"));
    bar->addPermanentWidget(label_);
}

const FitChecks& FitPanel::follow(const Document& doc) {
    checks_.follow(doc);
    return checks_;
}

void FitPanel::show_Cell(const Document& doc, int row, int col) {
    follow(doc);
    const QString shown = qj_dialogs::to_QString(checks_.status_Text(doc, row, col));
    if (label_->text() != shown) label_->setText(shown);
    if (!preview_ || !dock_->isVisible()) return;
    const qj::review::ControlRoom* room = checks_.room_At(doc, row, col);
    const std::string_view key = room ? doc.cell(row, 0) : std::string_view();
    preview_->show_Text(room, qj::review::property_OfParameter(key), qj_dialogs::to_QString(doc.cell(row, col)),
                        checks_.check(doc, row, col), room ? measurer_.font_For(room->font) : QFont(), shown);
}

QAction* FitPanel::add_Preview(QMainWindow* window) {
    preview_ = new FitPreview;
    dock_ = new QDockWidget(QStringLiteral("Text in its control"), window);
    dock_->setObjectName(QStringLiteral("Dock_FitPreview"));
    dock_->setWidget(preview_);
    window->addDockWidget(Qt::BottomDockWidgetArea, dock_);
    dock_->hide();
    QAction* show = dock_->toggleViewAction();
    show->setObjectName(QStringLiteral("menu_fit_preview"));
    return show;
}

}  // namespace Babelbox
