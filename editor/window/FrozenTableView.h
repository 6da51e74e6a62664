#pragma once
// A table view whose first columns stay in place while the others scroll
// sideways: a second view over the same model and selection lies on top of
// the left edge and scrolls only vertically, with the main one.
#include <QTableView>

namespace Babelbox {

class FrozenTableView : public QTableView {
    Q_OBJECT
public:
    explicit FrozenTableView(int frozen_columns, QWidget* parent = nullptr);
    void setModel(QAbstractItemModel* model) override;
    [[nodiscard]] QTableView* frozen_View() const { return frozen_; }
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // A cell's editor is open.
    [[nodiscard]] bool editing() const { return state() == EditingState; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    void update_Frozen();
    [[nodiscard]] int frozen_Width() const;

    int frozen_columns_;
    QTableView* frozen_;
};

}  // namespace Babelbox
