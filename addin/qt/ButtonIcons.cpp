/*
 * Draws the three button pictures as vector shapes with QPainter and bundles them into a QIcon at
 * several pixel sizes. Each draw function paints in 16-unit coordinates. render scales the painter
 * so those coordinates fill a transparent square pixmap, and button_Icon renders one pixmap for
 * each listed size.
 */
#include "qt/ButtonIcons.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

namespace QJ_Language_AddIn {

namespace {

// Each picture is drawn on a 16 x 16 grid, scaled to the pixmap.
void draw_Folder(QPainter& p) {
    p.setPen(QPen(QColor(138, 92, 22), 1));
    p.setBrush(QColor(222, 160, 58));
    // At the 16-pixel size, the half-unit coordinates centre a 1-pixel pen on a pixel, so the
    // outline fills whole pixels.
    p.drawPolygon(QPolygonF({{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {13.5, 5}, {13.5, 13.5}, {1.5, 13.5}}));
    // The open flap, tilted towards the viewer.
    p.setBrush(QColor(249, 206, 112));
    // The flap is drawn after the back, so it covers the back's lower part.
    p.drawPolygon(QPolygonF({{1.5, 13.5}, {4, 7.5}, {15.5, 7.5}, {13.5, 13.5}}));
}

void draw_Disk(QPainter& p) {
    const QColor blue(60, 112, 184);
    p.setPen(QPen(QColor(28, 62, 112), 1));
    p.setBrush(blue);
    p.drawPolygon(QPolygonF({{1.5, 1.5}, {12, 1.5}, {14.5, 4}, {14.5, 14.5}, {1.5, 14.5}}));
    // The shutter with its slot, and the label.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 220, 228));
    p.drawRect(QRectF(4, 2, 7, 4.5));
    p.setBrush(blue);
    // The slot is painted in the body colour over the shutter.
    p.drawRect(QRectF(8, 2.75, 1.75, 3));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 9, 9, 5));
    p.setPen(QPen(QColor(150, 160, 175), 0.75));
    p.drawLine(QPointF(5, 11), QPointF(11, 11));
    p.drawLine(QPointF(5, 12.75), QPointF(11, 12.75));
}

void draw_Pages(QPainter& p) {
    const QPen edge(QColor(70, 78, 90), 1);
    p.setPen(edge);
    p.setBrush(QColor(226, 230, 236));
    p.drawRect(QRectF(1.5, 1.5, 8, 10));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 4.5, 8, 10));
    p.setPen(QPen(QColor(60, 112, 184), 1));
    for (const double y : {7.5, 9.5, 11.5}) p.drawLine(QPointF(8.5, y), QPointF(12.5, y));
}

QPixmap render(ButtonPicture picture, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // For size 32 the factor is 2, so the point (13.5, 13.5) lands at (27, 27).
    p.scale(size / 16.0, size / 16.0);
    // There is no default case: a value outside the three cases leaves the pixmap transparent.
    switch (picture) {
        case ButtonPicture::Open:
            draw_Folder(p);
            break;
        case ButtonPicture::Save:
            draw_Disk(p);
            break;
        case ButtonPicture::Copy:
            draw_Pages(p);
            break;
    }
    return pixmap;
}

}  // namespace

QIcon button_Icon(ButtonPicture picture) {
    QIcon icon;
    // Several pre-drawn sizes let QIcon hand out a picture drawn at or near the size asked for,
    // rather than stretching one bitmap.
    for (const int size : {16, 20, 22, 24, 32, 48, 64}) icon.addPixmap(render(picture, size));
    return icon;
}

}  // namespace QJ_Language_AddIn
