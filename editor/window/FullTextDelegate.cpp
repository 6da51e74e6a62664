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
    // The whole text when the cell cuts it, then what its marks mean, one
    // line each.
    // The text itself, its line breaks as lines (the cell shows them as marks).
    const QString text = index.data(Qt::EditRole)
                             .toString()
                             .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                             .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const bool cut = !text.isEmpty() && !shown_Whole(text, option, view);
    const QString notes = index.data(Qt::ToolTipRole).toString();
    if (!cut && notes.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    // Escaped, so a text that looks like markup is shown as written; long
    // lines of the text wrap instead of running off the screen.
    QString tip = cut ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : QString();
    if (!notes.isEmpty()) tip += Qt::convertFromPlainText(notes, Qt::WhiteSpacePre);
    QToolTip::showText(event->globalPos(), tip, view, option.rect);
    return true;
}

}  // namespace Babelbox
