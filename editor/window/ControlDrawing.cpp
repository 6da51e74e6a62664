/*
 * Paints a picture of one form control with the widget's own style and palette. face_Of turns the
 * control room's description into a kind, an inner rectangle and text flags. The switch draws the
 * control's body, then the caption is drawn unclipped on top, and a flagged control gets a 2-px
 * outline in the kNotFittingEdge colour just outside its edge. The painter's state is saved and
 * restored around all of it.
 */
#include "ControlDrawing.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>

#include "CellTint.h"
#include "FormPicture.h"

namespace Babelbox {

void draw_Control(QPainter& p, const QWidget& widget, const QRectF& control, const qj::review::ControlRoom& room,
                  std::string_view property, const QString& text, const QFont& font, bool flagged) {
    const ControlFace face = face_Of(room, property, control.x(), control.y(), control.width(), control.height(),
                                     QFontMetricsF(font).height());
    const QPalette& palette = widget.palette();
    QStyle* style = widget.style();
    QStyleOption option;
    option.initFrom(&widget);
    option.rect = control.toRect();
    const QRectF inside(face.x, face.y, face.width, face.height);
    p.save();
    switch (face.kind) {
        case ControlKind::Button:
            style->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &p, &widget);
            break;
        case ControlKind::CheckBox:
        case ControlKind::OptionButton: {
            // A button's option: styles draw no check box from a plain one.
            QStyleOptionButton box;
            // Copies only the base QStyleOption part into the derived button option.
            box.QStyleOption::operator=(option);
            // A 13 by 13 indicator at the left edge, centred vertically. For example, a centre at
            // y = 20 gives a box spanning 14 to 26.
            box.rect = QRect(static_cast<int>(control.left()), static_cast<int>(control.center().y()) - 6, 13, 13);
            box.state |= QStyle::State_Off;
            style->drawPrimitive(face.kind == ControlKind::CheckBox ? QStyle::PE_IndicatorCheckBox
                                                                    : QStyle::PE_IndicatorRadioButton,
                                 &box, &p, &widget);
            break;
        }
        case ControlKind::Frame:
            p.setPen(palette.color(QPalette::Mid));
            // The top line is lowered 6 px so the caption can sit across it.
            p.drawRect(control.adjusted(0, 6, -1, -1));
            if (!text.isEmpty()) {
                // The caption breaks the frame's top line, as wide as it is.
                const double w = std::min(QFontMetricsF(font).horizontalAdvance(text), inside.width());
                // The gap is as wide as the caption but never wider than the inside, with 2 px of
                // padding on each side.
                p.fillRect(QRectF(inside.left() - 2, inside.top(), w + 4, inside.height()), palette.window());
            }
            break;
        case ControlKind::Label:
            p.setPen(QPen(palette.color(QPalette::Mid), 1, Qt::DotLine));
            p.drawRect(control.adjusted(0, 0, -1, -1));
            break;
        case ControlKind::PictureBox: {
            QStyleOptionFrame frame;
            frame.QStyleOption::operator=(option);
            frame.lineWidth = 2;
            frame.state |= QStyle::State_Sunken;
            style->drawPrimitive(QStyle::PE_Frame, &frame, &p, &widget);
            break;
        }
        case ControlKind::Box:
            style->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p, &widget);
            break;
    }

    if (!text.isEmpty()) {
        p.setFont(font);
        p.setPen(palette.color(QPalette::WindowText));
        // TextDontClip: a painter cuts the text at its box otherwise.
        int flags = Qt::TextDontClip | (face.centred ? Qt::AlignHCenter | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignTop);
        flags |= face.wraps ? Qt::TextWordWrap : Qt::TextSingleLine;
        flags |= face.mnemonic ? Qt::TextShowMnemonic : 0;
        // Not clipped: what does not fit runs past the control's edge (a
        // button's caption, centred, past both).
        QRectF text_box(inside.left(), inside.top(), face.grows ? 10000 : inside.width(), 10000);
        // A centred single line gets 1000 px of extra room on each side, so it stays centred on
        // the control while overflowing both edges.
        if (face.centred) text_box = face.wraps ? inside : inside.adjusted(-1000, 0, 1000, 0);
        p.drawText(text_box, flags, text);
    }
    if (flagged) {
        p.setPen(QPen(QColor(static_cast<QRgb>(kNotFittingEdge)), 2));
        p.setBrush(Qt::NoBrush);
        // The outline sits 1 px outside the control so it does not cover the control's own border.
        p.drawRect(control.adjusted(-1, -1, 1, 1));
    }
    p.restore();
}

}  // namespace Babelbox
