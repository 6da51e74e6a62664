#pragma once
// The rows the grid shows: a filter proxy over the grid's model that asks
// the document's RowFilter row by row. Changing the filter re-filters; the
// model is never rebuilt for it.
#include <QSortFilterProxyModel>

#include "RowFilter.h"

namespace Babelbox {

class Document;

class FilterProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    FilterProxy(const Document& doc, QObject* parent = nullptr);
    void set_Filter(RowFilter filter);
    [[nodiscard]] const RowFilter& filter() const { return filter_; }

protected:
    [[nodiscard]] bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;

private:
    const Document& doc_;
    RowFilter filter_;
};

}  // namespace Babelbox
