#pragma once
// A component's code, read-only, in the fixed-pitch font, with the line
// numbers in a margin on the left.
#include <QPlainTextEdit>

namespace qjvbhost {

class CodeView final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CodeView(QWidget* parent = nullptr);
    // Width of the margin for the current number of lines.
    [[nodiscard]] int margin_Width() const;
    // Replaces the text, keeping the scroll position when the text is a new
    // version of the same module.
    void show_Code(const QString& text, bool same_module);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Margin;
    void paint_Margin(QPaintEvent* event);
    void update_MarginWidth();
    void update_Margin(const QRect& rect, int dy);

    Margin* margin_;
};

}  // namespace qjvbhost
