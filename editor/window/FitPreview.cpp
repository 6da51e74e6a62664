#include "FitPreview.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <cmath>

#include "qj/Ascii.h"

namespace Babelbox {

namespace {
constexpr int kMargin = 12;  // pixels around the control

double pixels(double twips) {
    return twips / qj::review::kTwipsPerPixel;
}
}  // namespace

FitPreview::FitPreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FitPreview"));
    setMinimumSize(200, 80);
}

void FitPreview::show_Text(const qj::review::ControlRoom* room, std::string_view property, const QString& text,
                           const qj::review::FitResult& result, const QFont& font, const QString& verdict) {
    room_.reset();
    inside_.reset();
    if (room) {
        room_ = *room;
        inside_ = qj::review::text_Room(*room, property);
    }
    text_ = text;
    verdict_ = verdict;
    font_ = font;
    flagged_ = result.flagged();
    updateGeometry();
    update();
}

QSize FitPreview::sizeHint() const {
    if (!room_) return {200, 80};
    const double w = pixels(room_->width * qj::review::twips_PerUnitX(*room_));
    const double h = pixels(room_->height * qj::review::twips_PerUnitY(*room_));
    return {static_cast<int>(w) + 2 * kMargin + 200, static_cast<int>(h) + 2 * kMargin + 40};
}

void FitPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (!room_ || !inside_) {
        p.drawText(rect().adjusted(kMargin, kMargin, -kMargin, -kMargin), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QStringLiteral("No room is recorded for this text."));
        return;
    }
    const QRectF control(kMargin, kMargin, pixels(room_->width * qj::review::twips_PerUnitX(*room_)),
                         pixels(room_->height * qj::review::twips_PerUnitY(*room_)));
    const std::string_view type = room_->type;
    QStyleOption option;
    option.initFrom(this);
    option.rect = control.toRect();
    // The room inside the control's frame, placed as its kind places it.
    QRectF inside(control.left() + (control.width() - pixels(inside_->width)) / 2,
                  control.top() + (control.height() - pixels(inside_->height)) / 2, pixels(inside_->width),
                  pixels(inside_->height));
    if (qj::equals_NoCase(type, "VB.CommandButton")) {
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &p, this);
    } else if (qj::equals_NoCase(type, "VB.CheckBox") || qj::equals_NoCase(type, "VB.OptionButton")) {
        QStyleOption box = option;
        box.rect = QRect(static_cast<int>(control.left()), static_cast<int>(control.center().y()) - 6, 13, 13);
        box.state |= QStyle::State_Off;
        style()->drawPrimitive(qj::equals_NoCase(type, "VB.CheckBox") ? QStyle::PE_IndicatorCheckBox
                                                                       : QStyle::PE_IndicatorRadioButton,
                               &box, &p, this);
        inside.moveLeft(control.right() - inside.width());
    } else if (qj::equals_NoCase(type, "VB.Frame")) {
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(control.adjusted(0, 6, -1, -1));
        inside = QRectF(control.left() + 10, control.top(), inside.width(), QFontMetricsF(font_).height());
        p.fillRect(inside.adjusted(-2, 0, 2, 0), palette().window());
    } else if (qj::equals_NoCase(type, "VB.Label")) {
        p.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));
        p.drawRect(control.adjusted(0, 0, -1, -1));
    } else {
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p, this);
    }

    p.setFont(font_);
    p.setPen(palette().color(QPalette::WindowText));
    // A control of one line's height shows one line, as the check judges it.
    const bool wraps = inside_->wraps && QFontMetricsF(font_).height() * 2 <= inside.height();
    const bool button = qj::equals_NoCase(type, "VB.CommandButton");
    int flags = button ? Qt::AlignHCenter | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignTop;
    flags |= wraps ? Qt::TextWordWrap : Qt::TextSingleLine;
    flags |= inside_->mnemonic ? Qt::TextShowMnemonic : 0;
    // Not clipped: what does not fit runs past the control's edge (a
    // button's caption, centred, past both).
    QRectF text_box(inside.left(), inside.top(), inside_->grows ? 10000 : inside.width(), 10000);
    if (button) text_box = wraps ? inside : inside.adjusted(-1000, 0, 1000, 0);
    p.drawText(text_box, flags, text_);
    if (flagged_) {
        p.setPen(QPen(Qt::red, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(control.adjusted(-1, -1, 1, 1));
    }
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(QWidget::font());
    const QFontMetrics own(QWidget::font());
    p.drawText(QRectF(kMargin, height() - kMargin - own.height(), width() - 2 * kMargin, own.height()),
               Qt::AlignLeft | Qt::AlignVCenter, own.elidedText(verdict_, Qt::ElideRight, width() - 2 * kMargin));
}

}  // namespace Babelbox
