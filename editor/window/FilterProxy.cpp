/*
 * Keeps a flat proxy over the grid's model that lists only the rows held in a ShownRows, rebuilt
 * from the document and the current RowFilter. Proxy place p maps to grid row shown_.row_At(p),
 * and model row i is grid row i + 1, because grid row 0 holds the headers. A filter change and a
 * source reset, removal, column change or layout change each rebuild shown_ inside one proxy
 * reset. Cell edits only re-emit dataChanged for the places they touch, and appended rows go at
 * the end whatever the filter.
 */
#include "FilterProxy.h"

#include "Document.h"

namespace Babelbox {

FilterProxy::FilterProxy(const Document& doc, QObject* parent) : QAbstractProxyModel(parent), doc_(doc) {}

void FilterProxy::setSourceModel(QAbstractItemModel* source) {
    beginResetModel();
    // Drops every connection from the old source to this proxy, so the old source's signals can no
    // longer rebuild shown_ once another source is set.
    if (QAbstractItemModel* old = sourceModel()) disconnect(old, nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(source);
    // Rebuilt inside the reset opened above, so no view ever sees places computed against the old
    // source.
    shown_.apply(doc_, filter_);
    if (source) {
        // A rebuild of the grid: the filter is applied to the new rows.
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
        // The source's reset is bracketed: the proxy reset begins on the about-to signal, and
        // shown_ is rebuilt only here, once the source holds its new rows.
        connect(source, &QAbstractItemModel::modelReset, this, [this] {
            shown_.apply(doc_, filter_);
            endResetModel();
        });
        connect(source, &QAbstractItemModel::dataChanged, this, &FilterProxy::source_DataChanged);
        connect(source, &QAbstractItemModel::headerDataChanged, this, &FilterProxy::headerDataChanged);
        connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                &FilterProxy::source_RowsAboutToBeInserted);
        connect(source, &QAbstractItemModel::rowsInserted, this, &FilterProxy::source_RowsInserted);
        // The grid's model never removes or moves rows one by one: a key
        // deleted is a rebuild. Should it ever, the proxy starts over.
        auto start_Over = [this] {
            beginResetModel();
            shown_.apply(doc_, filter_);
            endResetModel();
        };
        // These signals arrive after the change is done, so each becomes a whole begin/end reset
        // with shown_ rebuilt in between.
        for (auto signal : {&QAbstractItemModel::rowsRemoved,
                            &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
            connect(source, signal, this, start_Over);
        connect(source, &QAbstractItemModel::layoutChanged, this, start_Over);
    }
    endResetModel();
}

void FilterProxy::set_Filter(RowFilter filter) {
    beginResetModel();
    filter_ = std::move(filter);
    shown_.apply(doc_, filter_);
    endResetModel();
}

QModelIndex FilterProxy::index(int row, int column, const QModelIndex& parent) const {
    // Flat: a valid parent, or a place outside the shown rows or the source's columns, gives an
    // invalid index.
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return {};
    return createIndex(row, column);
}

QModelIndex FilterProxy::parent(const QModelIndex&) const {
    return {};
}

QModelIndex FilterProxy::sibling(int row, int column, const QModelIndex&) const {
    return index(row, column);
}

int FilterProxy::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !sourceModel() ? 0 : shown_.count();
}

int FilterProxy::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

bool FilterProxy::hasChildren(const QModelIndex& parent) const {
    return !parent.isValid() && rowCount() > 0 && columnCount() > 0;
}

QModelIndex FilterProxy::mapToSource(const QModelIndex& proxy) const {
    if (!proxy.isValid() || !sourceModel() || proxy.row() >= shown_.count()) return {};
    // Model row i is grid row i + 1.
    return sourceModel()->index(shown_.row_At(proxy.row()) - 1, proxy.column());
}

QModelIndex FilterProxy::mapFromSource(const QModelIndex& source) const {
    if (!source.isValid()) return {};
    // A negative place means the filter hides that grid row, so the source cell has no proxy
    // index.
    const int place = shown_.place_Of(source.row() + 1);
    return place < 0 ? QModelIndex() : index(place, source.column());
}

QVariant FilterProxy::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!sourceModel()) return {};
    if (orientation == Qt::Horizontal) return sourceModel()->headerData(section, orientation, role);
    if (section < 0 || section >= shown_.count()) return {};
    // Row headers follow the shown places: place p shows the header of source row shown_.row_At(p)
    // - 1.
    return sourceModel()->headerData(shown_.row_At(section) - 1, orientation, role);
}

void FilterProxy::source_DataChanged(const QModelIndex& top_left, const QModelIndex& bottom_right,
                                     const QList<int>& roles) {
    if (!top_left.isValid() || !bottom_right.isValid() || shown_.count() == 0) return;
    // The places shown from the first row to the last.
    const int first = shown_.shown_Before(top_left.row() + 1);
    const int last = shown_.shown_Before(bottom_right.row() + 2) - 1;
    // The changed rows are all hidden, so no view needs telling.
    if (first > last) return;
    emit dataChanged(index(first, top_left.column()), index(last, bottom_right.column()), roles);
}

void FilterProxy::source_RowsAboutToBeInserted(const QModelIndex& parent, int first, int last) {
    if (parent.isValid()) return;
    // Rows are only ever appended (Add key); they are shown whatever the filter.
    inserting_ = true;
    // The new rows take the places after the last shown one: with 40 places and source rows 100 to
    // 102 coming, places 40 to 42 are announced.
    beginInsertRows({}, shown_.count(), shown_.count() + (last - first));
}

void FilterProxy::source_RowsInserted(const QModelIndex& parent, int first, int last) {
    // Only an insert announced above is finished, so the begin and end insert calls stay paired.
    if (parent.isValid() || !inserting_) return;
    inserting_ = false;
    // Grid row = source row + 1; the rows are listed without the filter being checked.
    for (int row = first; row <= last; ++row) shown_.append(row + 1);
    endInsertRows();
}

}  // namespace Babelbox
