/*
 * Backs a read-only three-column table with a vector of property rows. set_Rows replaces the whole
 * vector at once. rowCount, columnCount, data and headerData answer the view from that vector, and
 * nothing edits it in place.
 */
#include "PropertyTableModel.h"

namespace qjvbhost {

void PropertyTableModel::set_Rows(std::vector<PropertyRow> rows) {
    // The reset brackets the swap, so attached views are told to drop indexes into the old rows
    // before those rows are replaced.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int PropertyTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int PropertyTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant PropertyTableModel::data(const QModelIndex& index, int role) const {
    // Out-of-range indexes give an empty QVariant instead of reading past rows_.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= 3) return {};
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    const PropertyRow& row = rows_[static_cast<std::size_t>(index.row())];
    // Column 0 is the control, 1 the property and 2 the value; a tooltip shows the same text as
    // its cell.
    const std::string& text = index.column() == 0   ? row.control
                              : index.column() == 1 ? row.property
                                                    : row.value;
    return QString::fromStdString(text);
}

QVariant PropertyTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Row headers count from one, so section 0 shows 1.
    if (orientation == Qt::Vertical) return section + 1;
    switch (section) {
        case 0:
            return tr("Control");
        case 1:
            return tr("Property");
        case 2:
            return tr("Value");
        default:
            return {};
    }
}

}  // namespace qjvbhost
