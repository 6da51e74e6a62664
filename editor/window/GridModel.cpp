#include "GridModel.h"

#include <QApplication>
#include <QBrush>
#include <QStyle>

#include "CellChecks.h"
#include "CellTint.h"
#include "FitChecks.h"
#include "LineEnds.h"
#include "qj_dialogs/QtText.h"

namespace Babelbox {

using qj_dialogs::to_QString;

// The marks of a language cell are tinted by the windows' one rule
// (CellTint.h), one failing a check also with a warning sign; the tooltip
// says why.

GridModel::GridModel(Document& doc, QObject* parent) : QAbstractTableModel(parent), doc_(doc) {
    doc_.set_Listener(this);
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        warning_icon_ = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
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
    const int row = index.row() + 1, col = index.column();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        const std::string_view text = doc_.cell(row, col);
        // The grid's one line shows each line break as a mark; an edit
        // starts from the text itself.
        if (role == Qt::DisplayRole && text.find_first_of("\r\n") != std::string_view::npos)
            return to_QString(marked_LineEnds(text));
        return to_QString(text);
    }
    if (role == Qt::TextAlignmentRole && col == 1)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (col < 2) return {};
    if (fits_) fits_->follow(doc_);
    if (role == Qt::ToolTipRole) {
        const std::string notes = describe_Marks(doc_, fits_, row, col);
        return notes.empty() ? QVariant() : QVariant(to_QString(notes));
    }
    if (role == Qt::BackgroundRole || role == Qt::DecorationRole) {
        const CellMark mark = mark_Cell(doc_, fits_, row, col);
        if (role == Qt::DecorationRole) return mark == CellMark::Warning ? QVariant(warning_icon_) : QVariant();
        if (const std::int32_t tint = tint_Of(mark); tint >= 0) return QBrush(QColor(static_cast<QRgb>(tint)));
    }
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // A language name too long for its column reads whole in the tooltip.
    if (role != Qt::DisplayRole && !(role == Qt::ToolTipRole && orientation == Qt::Horizontal)) return {};
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= doc_.cols()) return {};
        // A language's tooltip also says which code page its texts are in.
        if (role == Qt::ToolTipRole && section >= 2) return to_QString(doc_.describe_Column(section));
        return to_QString(doc_.cell(0, section));
    }
    return section + 1;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // A text of several lines is edited in the dialog: a line editor would
    // drop its line breaks.
    if (on_Edit && index.column() >= 2) {
        const std::string_view text = doc_.cell(index.row() + 1, index.column());
        if (text.find_first_of("\r\n") == std::string_view::npos) f |= Qt::ItemIsEditable;
    }
    return f;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !on_Edit || !(flags(index) & Qt::ItemIsEditable)) return false;
    const std::string text = value.toString().toStdString();
    if (text == doc_.cell(index.row() + 1, index.column())) return false;
    on_Edit(index.row() + 1, index.column(), text);
    return true;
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
    // The marks of the other cells of the row follow their source text.
    emit dataChanged(index(row - 1, 0), index(row - 1, columnCount() - 1));
}

void GridModel::column_Changed(int col) {
    if (col < 0 || col >= columnCount()) return;
    emit headerDataChanged(Qt::Horizontal, col, col);
    // Its cells' marks follow the page they are checked against.
    if (rowCount() > 0) emit dataChanged(index(0, col), index(rowCount() - 1, col));
}

void GridModel::row_AboutToAppend(int row) {
    beginInsertRows({}, row - 1, row - 1);
}
void GridModel::row_Appended(int /*row*/) {
    endInsertRows();
}

}  // namespace Babelbox
