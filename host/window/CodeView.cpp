#include "CodeView.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

namespace qjvbhost {

namespace {

// The system's fixed font when it really is fixed pitch. Font configuration
// may answer "monospace" with a family that Qt does not take for fixed pitch
// (one with double-width signs, or a proportional fallback when no
// monospace font is installed); then the first installed family that is.
QFont code_Font() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontInfo(font).fixedPitch()) return font;
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isFixedPitch(family)) continue;
        font.setFamilies({family});
        if (QFontInfo(font).fixedPitch()) return font;
    }
    // None installed: at least ask for one, should one appear.
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

}  // namespace

class CodeView::Margin final : public QWidget {
public:
    explicit Margin(CodeView& view) : QWidget(&view), view_(view) {}
    QSize sizeHint() const override { return {view_.margin_Width(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { view_.paint_Margin(event); }

private:
    CodeView& view_;
};

CodeView::CodeView(QWidget* parent) : QPlainTextEdit(parent), margin_(new Margin(*this)) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Selecting and copying stay possible; nothing edits the text.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFont(code_Font());
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { update_MarginWidth(); });
    connect(this, &QPlainTextEdit::updateRequest, this,
            [this](const QRect& rect, int dy) { update_Margin(rect, dy); });
    update_MarginWidth();
}

int CodeView::margin_Width() const {
    int digits = 1;
    for (int n = qMax(1, blockCount()); n >= 10; n /= 10) ++digits;
    return 12 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * qMax(digits, 3);
}

void CodeView::show_Code(const QString& text, bool same_module) {
    if (same_module && text == toPlainText()) return;
    const int vertical = verticalScrollBar()->value();
    const int horizontal = horizontalScrollBar()->value();
    setPlainText(text);
    if (same_module) {
        verticalScrollBar()->setValue(vertical);
        horizontalScrollBar()->setValue(horizontal);
    }
}

void CodeView::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    margin_->setGeometry(QRect(area.left(), area.top(), margin_Width(), area.height()));
}

void CodeView::update_MarginWidth() {
    setViewportMargins(margin_Width(), 0, 0, 0);
}

void CodeView::update_Margin(const QRect& rect, int dy) {
    if (dy != 0)
        margin_->scroll(0, dy);
    else
        margin_->update(0, rect.y(), margin_->width(), rect.height());
    if (rect.contains(viewport()->rect())) update_MarginWidth();
}

void CodeView::paint_Margin(QPaintEvent* event) {
    QPainter painter(margin_);
    painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.setFont(font());
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int width = margin_->width() - 6;
    const int height = fontMetrics().height();
    // Only the visible blocks: the cost does not grow with the module.
    while (block.isValid() && top <= event->rect().bottom()) {
        const int bottom = top + qRound(blockBoundingRect(block).height());
        if (block.isVisible() && bottom >= event->rect().top())
            painter.drawText(0, top, width, height, Qt::AlignRight, QString::number(block.blockNumber() + 1));
        block = block.next();
        top = bottom;
    }
}

}  // namespace qjvbhost
