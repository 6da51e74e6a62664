#pragma once
// The current text drawn in its control as the form lays it out: the
// control at its recorded size (one pixel for 15 twips, the forms' 96 dots
// per inch), its frame, box or button as its kind has it, and the text in
// the control's font wrapped where the control wraps, left to run past the
// control's edge where it does not fit, with the verdict below.
#include <QFont>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "qj_review/TextFit.h"

namespace Babelbox {

class FitPreview : public QWidget {
public:
    explicit FitPreview(QWidget* parent = nullptr);
    // Nothing to draw without a room.
    void show_Text(const qj::review::ControlRoom* room, std::string_view property, const QString& text,
                   const qj::review::FitResult& result, const QFont& font, const QString& verdict);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<qj::review::ControlRoom> room_;
    std::optional<qj::review::TextRoom> inside_;
    std::string property_;
    QString text_, verdict_;
    QFont font_;
    bool flagged_ = false;
};

}  // namespace Babelbox
