#pragma once
// How far each language is: translated of all texts as a bar, with the
// texts needing review and those with warnings beside it; the counts of
// qj_review::progress_Of, the same as `qjlang stats` prints.
#include <QWidget>

class QGridLayout;

namespace Babelbox {

class Document;

class ProgressPanel : public QWidget {
    Q_OBJECT
public:
    ProgressPanel(const Document& doc, QWidget* parent = nullptr);
    // Counts again; one pass over the translations.
    void refresh();

private:
    const Document& doc_;
    QGridLayout* grid_;
};

}  // namespace Babelbox
