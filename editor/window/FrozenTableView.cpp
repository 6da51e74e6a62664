#include "FrozenTableView.h"

#include <QHeaderView>
#include <QScrollBar>

namespace Babelbox {

FrozenTableView::FrozenTableView(int frozen_columns, QWidget* parent)
    : QTableView(parent), frozen_columns_(frozen_columns), frozen_(new QTableView(this)) {
    frozen_->setObjectName(QStringLiteral("frozen_columns"));
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->verticalHeader()->hide();
    // The frozen view covers the first columns' headers, so their handles
    // are its own: a width set there goes to the main view too.
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setHorizontalScrollMode(ScrollPerPixel);
    frozen_->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    viewport()->stackUnder(frozen_);
    setHorizontalScrollMode(ScrollPerPixel);

    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (logical < frozen_columns_) {
            frozen_->setColumnWidth(logical, size);
            update_Frozen();
        }
    });
    connect(frozen_->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int logical, int, int size) {
                if (logical < frozen_columns_ && columnWidth(logical) != size) setColumnWidth(logical, size);
            });
    // The other columns lie beyond the frozen view's right edge, unseen; it
    // never scrolls sideways (hiding them would cost a pass per column).
    frozen_->setAutoScroll(false);
    connect(frozen_->horizontalScrollBar(), &QAbstractSlider::valueChanged, frozen_, [this](int value) {
        if (value != 0) frozen_->horizontalScrollBar()->setValue(0);
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int logical, int, int size) { frozen_->setRowHeight(logical, size); });
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // A click in the frozen part makes that cell current in the main view too.
    connect(frozen_, &QTableView::doubleClicked, this, &QTableView::doubleClicked);
}

void FrozenTableView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    frozen_->setModel(model);
    frozen_->setSelectionModel(selectionModel());
    frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    frozen_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    auto match_widths = [this] {
        for (int c = 0; c < frozen_columns_ && c < frozen_->model()->columnCount(); ++c)
            frozen_->setColumnWidth(c, columnWidth(c));
        update_Frozen();
    };
    connect(model, &QAbstractItemModel::modelReset, this, match_widths);
    connect(model, &QAbstractItemModel::columnsInserted, this, match_widths);
    match_widths();
    frozen_->show();
}

int FrozenTableView::frozen_Width() const {
    int w = 0;
    for (int c = 0; c < frozen_columns_ && model() && c < model()->columnCount(); ++c) w += columnWidth(c);
    return w;
}

void FrozenTableView::update_Frozen() {
    frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    frozen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), frozen_Width(),
                         viewport()->height() + horizontalHeader()->height());
}

void FrozenTableView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    update_Frozen();
}

QModelIndex FrozenTableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // Keep a cell that moved under the frozen part in sight.
    if (cursorAction == MoveLeft && current.column() >= frozen_columns_ &&
        visualRect(current).topLeft().x() < frozen_Width()) {
        const int shift = visualRect(current).topLeft().x() - frozen_Width();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + shift);
    }
    return current;
}

void FrozenTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // A frozen cell is always in sight sideways: scroll only up or down.
    const int x = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (index.column() < frozen_columns_) horizontalScrollBar()->setValue(x);
}

}  // namespace Babelbox
