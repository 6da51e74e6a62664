#pragma once
// "Find and replace": modeless, one instance, owned by the main window. The
// rules (the columns, the walk from the grid's current cell through the rows
// shown, Replace all as one step of the undo history, the status line) are
// FindReplace's; this dialog reads its controls and shows what comes back.
#include <QDialog>
#include <functional>

#include "FindReplace.h"
#include "QtPattern.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace Babelbox {

class ReplaceDialog : public QDialog {
    Q_OBJECT
public:
    // `parent` owns the dialog; `grid` is its grid, over `doc`.
    ReplaceDialog(QWidget* parent, const Document& doc, Workbench& workbench, GridPlace& grid);
    // The column list follows the document's languages.
    void refresh_Columns();
    bool find_Next();
    void replace_One();
    void replace_All();

private:
    [[nodiscard]] SearchOptions options() const;
    // Runs a step over the request the controls make and shows its status.
    bool run(const std::function<FindReplace::Outcome(const FindRequest&)>& step);

    FindReplace rules_;
    QLineEdit* find_;
    QLineEdit* replace_;
    QComboBox* column_;
    QCheckBox* match_case_;
    QCheckBox* whole_word_;
    QCheckBox* regular_expression_;
    QCheckBox* up_;
    QCheckBox* wrap_;
    QLabel* status_;
};

}  // namespace Babelbox
