#pragma once
// The held literals before the rewrite: one row each (file, line, literal,
// reason), checked to take it, and a reason box with Take and Hold for
// every row of that reason. A thin view over the engine's ReviewList, which
// holds the rows and the rules; OK keeps the choices, Cancel stops the run.
#include <QDialog>

#include "engine/review/ReviewList.h"

class QComboBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace QJ_Language_AddIn {

class ReviewDialog : public QDialog {
    Q_OBJECT
public:
    ReviewDialog(ReviewList& list, QWidget* parent = nullptr);

private:
    // The rows' check marks and the counts as the list now stands.
    void show_List();
    void take_Reason(bool take);

    ReviewList& list_;
    QTreeWidget* List_Held_ = nullptr;
    QComboBox* Combo_Reason_ = nullptr;
    QLabel* Label_ReviewSummary_ = nullptr;
    bool showing_ = false;  // check marks being set by show_List, not by the user
};

}  // namespace QJ_Language_AddIn
