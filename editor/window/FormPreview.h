#pragma once
// The current text's form drawn in the chosen language (FormPicture.h): the
// form at its recorded size, one pixel for 15 twips, its caption above,
// every recorded control at its place with its text in its font, those
// whose text does not fit edged in red, the current one marked. A thin view:
// what to draw and where comes from the document layer.
#include <QFont>
#include <QWidget>
#include <functional>
#include <vector>

#include "FormPicture.h"

namespace Babelbox {

class FormPreview : public QWidget {
public:
    explicit FormPreview(QWidget* parent = nullptr);
    // `font_For` gives the font a control's text is measured with.
    void show_Picture(FormPicture picture, const std::function<QFont(const qj::review::FontSpec&)>& font_For);
    [[nodiscard]] const FormPicture& picture() const { return picture_; }
    // Where the form's inner corner is drawn, and an item's extent.
    [[nodiscard]] QPointF origin() const;
    [[nodiscard]] QRectF extent_Of(const FormItem& item) const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] int title_Height() const;
    FormPicture picture_;
    std::vector<QFont> fonts_;  // by item
};

}  // namespace Babelbox
