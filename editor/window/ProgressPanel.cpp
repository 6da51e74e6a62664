/*
 * Builds a grid with one name label, progress bar and counts label per language, from
 * qj::review::progress_Of and the document's code page for each language. refresh() throws every
 * widget away and builds the grid again, and it leaves the panel empty while no document is open.
 */
#include "ProgressPanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QProgressBar>

#include "Document.h"
#include "qj_review/Progress.h"

namespace Babelbox {

ProgressPanel::ProgressPanel(const Document& doc, QWidget* parent)
    : QWidget(parent), doc_(doc), grid_(new QGridLayout(this)) {
    setObjectName(QStringLiteral("Panel_Progress"));
    // Two languages a line, so that ten leave the grid most of the window.
    grid_->setColumnStretch(1, 1);
    grid_->setColumnStretch(5, 1);
    grid_->setColumnMinimumWidth(3, 24);  // between the two
    grid_->setVerticalSpacing(2);
}

void ProgressPanel::refresh() {
    // Every widget and layout item is deleted first, so a closed document leaves an empty panel
    // and labels never pile up across refreshes.
    while (QLayoutItem* item = grid_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!doc_.is_Open()) return;
    const qj::review::Progress progress = qj::review::progress_Of(
        doc_.database(), [this](const std::string& language) { return doc_.codepage_For(language); });
    const int total = static_cast<int>(std::min<std::size_t>(progress.numbers, INT32_MAX));
    int row = 0;
    for (const auto& language : progress.languages) {
        const QString name = QString::fromStdString(language.name);
        auto* label = new QLabel(name, this);
        label->setObjectName(QStringLiteral("Label_Progress_%1").arg(row));
        auto* bar = new QProgressBar(this);
        bar->setObjectName(QStringLiteral("Bar_Progress_%1").arg(row));
        // With no texts the range stays 0..1, because a 0..0 range makes QProgressBar show a busy
        // indicator; counts above INT32_MAX are capped to fit an int.
        bar->setRange(0, std::max(total, 1));
        bar->setValue(static_cast<int>(std::min<std::size_t>(language.translated, INT32_MAX)));
        bar->setFormat(QStringLiteral("%1 of %2 (%p%)").arg(language.translated).arg(progress.numbers));
        bar->setMaximumHeight(fontMetrics().height() + 4);
        auto* counts = new QLabel(QStringLiteral("needs review %1 · with warnings %2")
                                      .arg(language.needs_review)
                                      .arg(language.with_warnings),
                                  this);
        counts->setObjectName(QStringLiteral("Label_ProgressCounts_%1").arg(row));
        const int line = row / 2, first = (row % 2) * 4;
        grid_->addWidget(label, line, first);
        grid_->addWidget(bar, line, first + 1);
        grid_->addWidget(counts, line, first + 2);
        ++row;
    }
}

}  // namespace Babelbox
