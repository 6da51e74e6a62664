#include "ControlDrawing.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <optional>

#include "CellTint.h"
#include "qj/Ascii.h"

namespace Babelbox {

namespace {
double pixels(double twips) {
    return twips / qj::review::kTwipsPerPixel;
}
}  // namespace

void draw_Control(QPainter& p, const QWidget& widget, const QRectF& control, const qj::review::ControlRoom& room,
                  std::string_view property, const QString& text, const QFont& font, bool flagged) {
    const std::optional<qj::review::TextRoom> room_inside = qj::review::text_Room(room, property);
    const std::string_view type = room.type;
    const QPalette& palette = widget.palette();
    QStyle* style = widget.style();
    QStyleOption option;
    option.initFrom(&widget);
    option.rect = control.toRect();
    // The room inside the control's frame, placed as its kind places it.
    const double in_w = room_inside ? pixels(room_inside->width) : control.width();
    const double in_h = room_inside ? pixels(room_inside->height) : control.height();
    QRectF inside(control.left() + (control.width() - in_w) / 2, control.top() + (control.height() - in_h) / 2, in_w,
                  in_h);
    const bool button = qj::equals_NoCase(type, "VB.CommandButton");
    p.save();
    if (button) {
        style->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &p, &widget);
    } else if (qj::equals_NoCase(type, "VB.CheckBox") || qj::equals_NoCase(type, "VB.OptionButton")) {
        // A button's option: styles draw no check box from a plain one.
        QStyleOptionButton box;
        box.QStyleOption::operator=(option);
        box.rect = QRect(static_cast<int>(control.left()), static_cast<int>(control.center().y()) - 6, 13, 13);
        box.state |= QStyle::State_Off;
        style->drawPrimitive(qj::equals_NoCase(type, "VB.CheckBox") ? QStyle::PE_IndicatorCheckBox
                                                                     : QStyle::PE_IndicatorRadioButton,
                             &box, &p, &widget);
        inside.moveLeft(control.right() - inside.width());
    } else if (qj::equals_NoCase(type, "VB.Frame")) {
        p.setPen(palette.color(QPalette::Mid));
        p.drawRect(control.adjusted(0, 6, -1, -1));
        inside = QRectF(control.left() + 10, control.top(), inside.width(), QFontMetricsF(font).height());
        if (!text.isEmpty()) {
            // The caption breaks the frame's top line, as wide as it is.
            const double w = std::min(QFontMetricsF(font).horizontalAdvance(text), inside.width());
            p.fillRect(QRectF(inside.left() - 2, inside.top(), w + 4, inside.height()), palette.window());
        }
    } else if (qj::equals_NoCase(type, "VB.Label")) {
        p.setPen(QPen(palette.color(QPalette::Mid), 1, Qt::DotLine));
        p.drawRect(control.adjusted(0, 0, -1, -1));
    } else if (qj::equals_NoCase(type, "VB.PictureBox")) {
        QStyleOptionFrame frame;
        frame.QStyleOption::operator=(option);
        frame.lineWidth = 2;
        frame.state |= QStyle::State_Sunken;
        style->drawPrimitive(QStyle::PE_Frame, &frame, &p, &widget);
    } else {
        style->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p, &widget);
    }

    if (!text.isEmpty()) {
        p.setFont(font);
        p.setPen(palette.color(QPalette::WindowText));
        // A control of one line's height shows one line, as the check judges it.
        const bool wraps = room_inside && room_inside->wraps && QFontMetricsF(font).height() * 2 <= inside.height();
        // TextDontClip: a painter cuts the text at its box otherwise.
        int flags = Qt::TextDontClip | (button ? Qt::AlignHCenter | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignTop);
        flags |= wraps ? Qt::TextWordWrap : Qt::TextSingleLine;
        flags |= room_inside && room_inside->mnemonic ? Qt::TextShowMnemonic : 0;
        // Not clipped: what does not fit runs past the control's edge (a
        // button's caption, centred, past both).
        const bool grows = room_inside && room_inside->grows;
        QRectF text_box(inside.left(), inside.top(), grows ? 10000 : inside.width(), 10000);
        if (button) text_box = wraps ? inside : inside.adjusted(-1000, 0, 1000, 0);
        p.drawText(text_box, flags, text);
    }
    if (flagged) {
        p.setPen(QPen(QColor(static_cast<QRgb>(kNotFittingEdge)), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(control.adjusted(-1, -1, 1, 1));
    }
    p.restore();
}

}  // namespace Babelbox
