#pragma once
// The grid's item model: a thin table over the document. Grid row 0 (the
// headers) is the horizontal header; model row i is grid row i + 1. A
// rebuild resets the model, an edit changes one cell, Add key inserts a row.
#include <QAbstractTableModel>
#include <QIcon>
#include <functional>

#include "Document.h"

namespace Babelbox {

class FitChecks;

class GridModel : public QAbstractTableModel, private Document::Listener {
    Q_OBJECT
public:
    explicit GridModel(Document& doc, QObject* parent = nullptr);
    ~GridModel() override;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit in the cell goes to on_Edit (grid row, column, UTF-8 text),
    // which records it; the model itself never writes the document.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    std::function<void(int row, int col, const std::string& text)> on_Edit;
    // The rooms of the texts, so that a text too wide for its control is
    // tinted (not owned; nullptr tints none).
    void set_Fits(FitChecks* fits) { fits_ = fits; }

    [[nodiscard]] static int grid_Row(const QModelIndex& index) {
        return index.isValid() ? index.row() + 1 : 0;
    }

signals:
    // Title, counts or menu states may have changed.
    void stateChanged();

private:
    void grid_AboutToReset() override;
    void grid_Reset() override;
    void cell_Changed(int row, int col) override;
    void row_AboutToAppend(int row) override;
    void row_Appended(int row) override;
    void state_Changed() override { emit stateChanged(); }
    void column_Changed(int col) override;

    Document& doc_;
    bool resetting_ = false;
    QIcon warning_icon_;
    FitChecks* fits_ = nullptr;
};

}  // namespace Babelbox
