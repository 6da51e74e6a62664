/*
 * Draws the current text inside a copy of its control's recorded room, sized from twips, with the
 * verdict on the bottom line. show_Text stores everything the painter needs, then asks for a new
 * layout and a repaint. paintEvent draws the control through draw_Control or, without a room, a
 * short note.
 */
#include "FitPreview.h"

#include <QPainter>

#include "ControlDrawing.h"

namespace Babelbox {

namespace {
constexpr int kMargin = 12;  // pixels around the control

double pixels(double twips) {
    // Twips are turned into pixels by the shared ratio kTwipsPerPixel.
    return twips / qj::review::kTwipsPerPixel;
}
}  // namespace

FitPreview::FitPreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FitPreview"));
    setMinimumSize(200, 80);
}

void FitPreview::show_Text(const qj::review::ControlRoom* room, std::string_view property, const QString& text,
                           const qj::review::FitResult& result, const QFont& font, const QString& verdict) {
    // Both are cleared first, so a call with no room makes paintEvent show the note instead of the
    // previous control.
    room_.reset();
    inside_.reset();
    if (room) {
        room_ = *room;
        inside_ = qj::review::text_Room(*room, property);
        property_ = std::string(property);
    }
    text_ = text;
    verdict_ = verdict;
    font_ = font;
    flagged_ = result.flagged();
    // The size hint follows the room, so the layout is told it may have changed.
    updateGeometry();
    update();
}

QSize FitPreview::sizeHint() const {
    if (!room_) return {200, 80};
    const double w = pixels(room_->width * qj::review::twips_PerUnitX(*room_));
    const double h = pixels(room_->height * qj::review::twips_PerUnitY(*room_));
    // The extra 200 pixels across and 40 down leave space for text running past the control's edge
    // and for the verdict line.
    return {static_cast<int>(w) + 2 * kMargin + 200, static_cast<int>(h) + 2 * kMargin + 40};
}

void FitPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    // A room whose text room for this property is empty is treated as no room.
    if (!room_ || !inside_) {
        p.drawText(rect().adjusted(kMargin, kMargin, -kMargin, -kMargin), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QStringLiteral("No room is recorded for this text."));
        return;
    }
    const QRectF control(kMargin, kMargin, pixels(room_->width * qj::review::twips_PerUnitX(*room_)),
                         pixels(room_->height * qj::review::twips_PerUnitY(*room_)));
    draw_Control(p, *this, control, *room_, property_, text_, font_, flagged_);
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(QWidget::font());
    const QFontMetrics own(QWidget::font());
    // The verdict sits on the bottom line, cut with an ellipsis at the width between the margins.
    p.drawText(QRectF(kMargin, height() - kMargin - own.height(), width() - 2 * kMargin, own.height()),
               Qt::AlignLeft | Qt::AlignVCenter, own.elidedText(verdict_, Qt::ElideRight, width() - 2 * kMargin));
}

}  // namespace Babelbox
