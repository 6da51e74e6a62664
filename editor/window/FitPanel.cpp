/*
 * Drives the status bar's fit word and the two fit docks from the current cell. follow refreshes
 * the FitChecks for the document, and show_Cell then writes the status text and redraws each
 * preview only while its dock exists and is visible. The checks measure with the panel's own
 * QtTextMeasurer, whose fonts the previews also draw with. add_Preview and add_FormPreview must
 * run before either dock can show anything.
 */
#include "FitPanel.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QStatusBar>

#include "Document.h"
#include "FitPreview.h"
#include "FormPicture.h"
#include "FormPreview.h"
#include "qj_dialogs/QtText.h"

namespace Babelbox {

FitPanel::FitPanel(QStatusBar* bar) {
    // checks_ keeps a pointer to the member measurer_, so it can measure only while this panel
    // lives.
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
    // The label is set only when the text changes, so moving between cells with the same verdict
    // leaves it alone.
    if (label_->text() != shown) label_->setText(shown);
    // form_preview_ is non-null only after add_FormPreview, which also creates form_summary_ that
    // show_Form writes to.
    if (form_preview_ && form_dock_->isVisible()) show_Form(doc, row, col);
    if (!preview_ || !dock_->isVisible()) return;
    const qj::review::ControlRoom* room = checks_.room_At(doc, row, col);
    // Without a recorded room the key stays empty and the preview gets a default font, so it shows
    // its no-room note.
    const std::string_view key = room ? doc.cell(row, 0) : std::string_view();
    preview_->show_Text(room, qj::review::property_OfParameter(key), qj_dialogs::to_QString(doc.cell(row, col)),
                        checks_.check(doc, row, col), room ? measurer_.font_For(room->font) : QFont(), shown);
}

void FitPanel::show_Form(const Document& doc, int row, int col) {
    FormPicture picture = picture_Of(doc, checks_, row, col);
    QString summary;
    if (!picture.empty()) {
        // The second argument is row 0 of the picture's column, the header row, so the line names
        // the form, the column's header and, for example, "2 of 7 controls do not fit".
        summary = QStringLiteral("%1 in %2: %3 of %4 controls do not fit")
                      .arg(qj_dialogs::to_QString(picture.form), qj_dialogs::to_QString(doc.cell(0, picture.col)))
                      .arg(picture.not_fitting)
                      .arg(picture.items.size());
        if (picture.unplaced)
            summary += QStringLiteral(" (the controls' places are not recorded: process the project again)");
    }
    form_summary_->setText(summary);
    // The lambda captures this, so the form preview draws each control with a font from the same
    // measurer the checks used.
    form_preview_->show_Picture(std::move(picture),
                                [this](const qj::review::FontSpec& font) { return measurer_.font_For(font); });
}

QAction* FitPanel::add_FormPreview(QMainWindow* window) {
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    form_summary_ = new QLabel(holder);
    form_summary_->setObjectName(QStringLiteral("FormPreview_Summary"));
    form_summary_->setWordWrap(true);
    auto* scroll = new QScrollArea(holder);
    scroll->setObjectName(QStringLiteral("FormPreview_Scroll"));
    form_preview_ = new FormPreview;
    scroll->setWidget(form_preview_);
    layout->addWidget(form_summary_);
    // Stretch 1 gives the scroll area all spare height, and the summary keeps only what it needs.
    layout->addWidget(scroll, 1);
    form_dock_ = new QDockWidget(QStringLiteral("Form preview"), window);
    form_dock_->setObjectName(QStringLiteral("Dock_FormPreview"));
    form_dock_->setWidget(holder);
    window->addDockWidget(Qt::RightDockWidgetArea, form_dock_);
    // Hidden until the returned toggle action shows it, and show_Cell skips the form while it
    // stays hidden.
    form_dock_->hide();
    QAction* show = form_dock_->toggleViewAction();
    show->setObjectName(QStringLiteral("menu_form_preview"));
    return show;
}

QAction* FitPanel::add_Preview(QMainWindow* window) {
    preview_ = new FitPreview;
    dock_ = new QDockWidget(QStringLiteral("Text in its control"), window);
    dock_->setObjectName(QStringLiteral("Dock_FitPreview"));
    dock_->setWidget(preview_);
    window->addDockWidget(Qt::BottomDockWidgetArea, dock_);
    // Hidden at first, and show_Cell skips the preview until this dock is shown.
    dock_->hide();
    QAction* show = dock_->toggleViewAction();
    show->setObjectName(QStringLiteral("menu_fit_preview"));
    return show;
}

}  // namespace Babelbox
