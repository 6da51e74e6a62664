#pragma once
// Form_Log: the orphan searches' findings, newest entry first, each stamped
// with the time. An entry goes in at the start of the text box's document,
// so a long search costs the length of its entries, not their square.
#include <QWidget>
#include <string_view>

class QPlainTextEdit;
class QPushButton;

namespace QJ_Language_AddIn {

class Form_Log : public QWidget {
    Q_OBJECT
public:
    // A top-level window owned by `owner` (closed with it).
    explicit Form_Log(QWidget* owner);

    // `entry` was put in front of the log, which now reads `LogText`.
    void add_Entry(std::string_view entry, std::string_view LogText);
    // The text box's text, lines separated by CR LF as in LogText.
    [[nodiscard]] std::string LogText() const;

private:
    QPlainTextEdit* Text_Log_;
    QPushButton* cmdCancel_;
    std::size_t shown_bytes_ = 0;  // LogText's length after the last entry
};

}  // namespace QJ_Language_AddIn
