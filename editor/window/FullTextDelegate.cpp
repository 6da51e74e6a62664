#include "FullTextDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>

namespace Babelbox {

namespace {
bool shown_Whole(const QString& text, const QStyleOptionViewItem& option, const QWidget* view) {
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) return false;
    const QStyle* style = view ? view->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return option.fontMetrics.horizontalAdvance(text) <= option.rect.width() - 2 * margin;
}
}  // namespace

bool FullTextDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (!event || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // The whole text when the cell cuts it, then what its marks mean.
    const QString text = index.data(Qt::DisplayRole).toString();
    QString tip = text.isEmpty() || shown_Whole(text, option, view) ? QString() : text;
    const QString notes = index.data(Qt::ToolTipRole).toString();
    if (!notes.isEmpty()) tip = tip.isEmpty() ? notes : tip + QStringLiteral("\n\n") + notes;
    if (tip.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    // Escaped, so a text that looks like markup is shown as written; long
    // lines wrap instead of running off the screen.
    QToolTip::showText(event->globalPos(), Qt::convertFromPlainText(tip, Qt::WhiteSpaceNormal), view,
                       option.rect);
    return true;
}

}  // namespace Babelbox
