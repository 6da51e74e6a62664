#pragma once
// Grid cells are one line and cut with "...": a cell whose text does not show
// whole (too wide, or more than one line) shows it in its tooltip, as plain
// text; a cell shown whole has none.
#include <QStyledItemDelegate>

namespace Babelbox {

class FullTextDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

}  // namespace Babelbox
