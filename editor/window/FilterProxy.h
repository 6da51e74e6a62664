#pragma once
// The rows the grid shows: a flat proxy over the grid's model that shows the
// rows the document's ShownRows lists. A filter change is one reset of the
// proxy: a view lays out a reset in one go, whereas removing and inserting
// the hidden rows range by range costs it seconds on a large file. An edit
// keeps its row where it is until the filter is applied again, so the row
// a translator just filled does not vanish under the cursor.
#include <QAbstractProxyModel>

#include "RowFilter.h"

namespace Babelbox {

class Document;

class FilterProxy : public QAbstractProxyModel {
    Q_OBJECT
public:
    FilterProxy(const Document& doc, QObject* parent = nullptr);
    void setSourceModel(QAbstractItemModel* source) override;
    void set_Filter(RowFilter filter);
    [[nodiscard]] const RowFilter& filter() const { return filter_; }

    [[nodiscard]] QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex& child) const override;
    [[nodiscard]] QModelIndex sibling(int row, int column, const QModelIndex& idx) const override;
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] bool hasChildren(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QModelIndex mapToSource(const QModelIndex& proxy) const override;
    [[nodiscard]] QModelIndex mapFromSource(const QModelIndex& source) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;

private:
    void source_DataChanged(const QModelIndex& top_left, const QModelIndex& bottom_right,
                            const QList<int>& roles);
    void source_RowsAboutToBeInserted(const QModelIndex& parent, int first, int last);
    void source_RowsInserted(const QModelIndex& parent, int first, int last);

    const Document& doc_;
    RowFilter filter_;
    ShownRows shown_;
    bool inserting_ = false;
};

}  // namespace Babelbox
