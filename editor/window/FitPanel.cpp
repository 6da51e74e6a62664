#include "FitPanel.h"

#include <QLabel>
#include <QStatusBar>

#include "Document.h"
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
    std::string text = checks_.describe(doc, row, col);
    // A side file that cannot be read is said once the translator looks at a language.
    if (text.empty() && !checks_.read_Problem().empty() && col >= 2)
        text = "Control rooms not read: " + checks_.read_Problem();
    const QString shown = qj_dialogs::to_QString(text);
    if (label_->text() != shown) label_->setText(shown);
}

}  // namespace Babelbox
