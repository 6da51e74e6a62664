#include "FormPreview.h"

#include <QPainter>
#include <algorithm>

#include "ControlDrawing.h"
#include "qj_dialogs/QtText.h"

namespace Babelbox {

namespace {
constexpr int kMargin = 10;  // pixels around the form
}  // namespace

FormPreview::FormPreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FormPreview"));
    setMinimumSize(200, 80);
}

void FormPreview::show_Picture(FormPicture picture,
                               const std::function<QFont(const qj::review::FontSpec&)>& font_For) {
    picture_ = std::move(picture);
    fonts_.clear();
    fonts_.reserve(picture_.items.size());
    for (const FormItem& item : picture_.items) fonts_.push_back(font_For(item.place.room->font));
    updateGeometry();
    resize(sizeHint().expandedTo(minimumSize()));
    update();
}

int FormPreview::title_Height() const {
    return fontMetrics().height() + 8;
}

QPointF FormPreview::origin() const {
    return {kMargin + 1.0, kMargin + 1.0 + title_Height()};
}

QRectF FormPreview::extent_Of(const FormItem& item) const {
    const QPointF o = origin();
    return {o.x() + item.place.x, o.y() + item.place.y, item.place.width, item.place.height};
}

QSize FormPreview::sizeHint() const {
    if (picture_.empty()) return {360, 80};
    // A form is drawn whole up to a large screen; beyond, it scrolls.
    const double w = std::min(picture_.width, 8000.0), h = std::min(picture_.height, 8000.0);
    return {static_cast<int>(w) + 2 * kMargin + 2, static_cast<int>(h) + 2 * kMargin + 2 + title_Height()};
}

void FormPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    if (picture_.empty()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect().adjusted(kMargin, kMargin, -kMargin, -kMargin), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QStringLiteral("No control of this text's form is recorded."));
        return;
    }
    const QPointF o = origin();
    const QRectF form(o.x(), o.y(), picture_.width, picture_.height);
    // The window's frame and title bar, the caption in the chosen language.
    const QRectF title(form.left(), form.top() - title_Height(), form.width(), title_Height());
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(form.united(title).adjusted(-1, -1, 0, 0));
    p.fillRect(title, palette().highlight());
    p.setPen(palette().color(QPalette::HighlightedText));
    p.drawText(title.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               fontMetrics().elidedText(qj_dialogs::to_QString(picture_.title), Qt::ElideRight,
                                        static_cast<int>(title.width()) - 12));
    p.fillRect(form, palette().window());

    // Controls are cut at the form's edge, as the form cuts them.
    p.setClipRect(form);
    // Those whose text does not fit last, so that what runs past their
    // edge reads over their neighbours.
    for (const bool flagged : {false, true})
        for (std::size_t i = 0; i < picture_.items.size(); ++i) {
            const FormItem& item = picture_.items[i];
            if (item.fit.flagged() != flagged) continue;
            draw_Control(p, *this, extent_Of(item), *item.place.room, item.property, qj_dialogs::to_QString(item.text),
                         fonts_[i], flagged);
        }
    // The current control over everything, so that it is found at a glance.
    for (const FormItem& item : picture_.items)
        if (item.current) {
            p.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(extent_Of(item).adjusted(-3, -3, 3, 3));
        }
}

}  // namespace Babelbox
