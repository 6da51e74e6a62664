#include "GridModel.h"

#include "qj_dialogs/QtText.h"

namespace Babelbox {

using qj_dialogs::to_QString;

GridModel::GridModel(Document& doc, QObject* parent) : QAbstractTableModel(parent), doc_(doc) {
    doc_.set_Listener(this);
}

GridModel::~GridModel() {
    doc_.set_Listener(nullptr);
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(0, doc_.rows() - 1);
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : doc_.cols();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    if (role == Qt::DisplayRole) return to_QString(doc_.cell(index.row() + 1, index.column()));
    if (role == Qt::TextAlignmentRole && index.column() == 1)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // A language name too long for its column reads whole in the tooltip.
    if (role != Qt::DisplayRole && !(role == Qt::ToolTipRole && orientation == Qt::Horizontal)) return {};
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= doc_.cols()) return {};
        return to_QString(doc_.cell(0, section));
    }
    return section + 1;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void GridModel::grid_AboutToReset() {
    if (resetting_) return;
    resetting_ = true;
    beginResetModel();
}

void GridModel::grid_Reset() {
    if (!resetting_) return;
    resetting_ = false;
    endResetModel();
}

void GridModel::cell_Changed(int row, int col) {
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    const QModelIndex i = index(row - 1, col);
    emit dataChanged(i, i, {Qt::DisplayRole});
}

void GridModel::row_AboutToAppend(int row) {
    beginInsertRows({}, row - 1, row - 1);
}
void GridModel::row_Appended(int /*row*/) {
    endInsertRows();
}

}  // namespace Babelbox
