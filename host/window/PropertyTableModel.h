#pragma once
// The controls table: one row per property of the component and of each of
// its controls (Control, Property, Value), read-only.
#include <QAbstractTableModel>
#include <vector>

#include "ComponentView.h"

namespace qjvbhost {

class PropertyTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void set_Rows(std::vector<PropertyRow> rows);
    [[nodiscard]] const std::vector<PropertyRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<PropertyRow> rows_;
};

}  // namespace qjvbhost
