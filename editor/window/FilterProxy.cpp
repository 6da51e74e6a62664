#include "FilterProxy.h"

#include "Document.h"

namespace Babelbox {

FilterProxy::FilterProxy(const Document& doc, QObject* parent) : QSortFilterProxyModel(parent), doc_(doc) {}

void FilterProxy::set_Filter(RowFilter filter) {
    filter_ = std::move(filter);
    invalidateFilter();
}

bool FilterProxy::filterAcceptsRow(int source_row, const QModelIndex& source_parent) const {
    if (source_parent.isValid()) return false;
    if (filter_.kind == RowKind::All) return true;
    return row_Passes(doc_, filter_, source_row + 1);
}

}  // namespace Babelbox
