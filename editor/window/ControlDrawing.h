#pragma once
// One control drawn as its kind looks on a form, for the previews: a
// button, a check box's or option's box, a frame with its caption, a
// label's dotted extent, a picture box's sunken panel, a text box's border;
// its text in its font placed and wrapped as the control places it, left to
// run past the control's edge where it does not fit; a red edge
// (kNotFittingEdge) when it does not.
#include <QFont>
#include <QRectF>
#include <QString>
#include <string_view>

#include "qj_review/TextFit.h"

class QPainter;
class QWidget;

namespace Babelbox {

// `widget` gives the style and palette; `control` is the control's extent.
void draw_Control(QPainter& p, const QWidget& widget, const QRectF& control, const qj::review::ControlRoom& room,
                  std::string_view property, const QString& text, const QFont& font, bool flagged);

}  // namespace Babelbox
