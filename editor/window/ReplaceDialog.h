#pragma once
// "Find and replace": modeless, one instance, owned by the main window.
// Searches the rows the grid shows, from its current cell; Replace all is
// one step of the undo history.
#include <QDialog>
#include <optional>

#include "QtPattern.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace Babelbox {

class MainWindow;

class ReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReplaceDialog(MainWindow& main);
    // The column list follows the document's languages.
    void refresh_Columns();
    bool find_Next();
    void replace_One();
    void replace_All();

private:
    [[nodiscard]] SearchOptions options() const;
    // The columns searched: the chosen one or all; replacing only language columns.
    [[nodiscard]] std::vector<int> columns(bool for_replace) const;
    [[nodiscard]] bool expression(std::optional<QtPattern>& out);

    MainWindow& main_;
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
