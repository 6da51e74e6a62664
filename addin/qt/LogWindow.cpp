/*
 * Form_Log is a read-only top-level window that lists the log newest first. add_Entry puts each
 * new entry at the top of the document rather than replacing the whole text, and LogText reads the
 * lines back joined by CR LF. shown_bytes_ keeps the log's length, so add_Entry can tell whether
 * the log grew by exactly the new entry and one break.
 */
#include "qt/LogWindow.h"

#include <qj_dialogs/ActiveText.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include <qj_dialogs/QtText.h>

namespace QJ_Language_AddIn {

Form_Log::Form_Log(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("Form_Log"));
    setWindowTitle(QStringLiteral("QJ Language AddIn - Log"));
    // Closing the window, also through the button, deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    Text_Log_ = new QPlainTextEdit(this);
    Text_Log_->setObjectName(QStringLiteral("Text_Log"));
    Text_Log_->setReadOnly(true);
    // Without undo, the inserts keep no history in memory.
    Text_Log_->setUndoRedoEnabled(false);
    Text_Log_->setLineWrapMode(QPlainTextEdit::NoWrap);
    qj_dialogs::install_SelectOnFocus(Text_Log_);
    cmdCancel_ = new QPushButton(QStringLiteral("Close this log"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setToolTip(QStringLiteral("Close log window"));
    connect(cmdCancel_, &QPushButton::clicked, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text_Log_);
    layout->addWidget(cmdCancel_, 0, Qt::AlignRight);
    resize(560, 360);
}

void Form_Log::add_Entry(std::string_view entry, std::string_view LogText) {
    const bool first = shown_bytes_ == 0;
    // With 10 bytes shown and a 5-byte entry, the log should now read 5 + 2 + 10 = 17 bytes, the 2
    // being the CR LF between the entry and the earlier text.
    const std::size_t expected = first ? entry.size() : entry.size() + 2 + shown_bytes_;
    shown_bytes_ = LogText.size();
    if (LogText.size() != expected) {
        // The earlier text lost blanks at its end: show the log as it now reads.
        Text_Log_->setPlainText(qj_dialogs::to_QString(LogText));
        return;
    }
    QTextCursor cursor(Text_Log_->document());
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(qj_dialogs::to_QString(entry));
    // The first entry has nothing after it; a later one ends its block so the earlier text starts
    // on the next line.
    if (!first) cursor.insertBlock();
}

std::string Form_Log::LogText() const {
    std::string text;
    for (QTextBlock block = Text_Log_->document()->begin(); block.isValid(); block = block.next()) {
        // Breaks go only between blocks, so the text never ends with CR LF.
        if (block != Text_Log_->document()->begin()) text += "\r\n";
        text += qj_dialogs::from_QString(block.text());
    }
    return text;
}

}  // namespace QJ_Language_AddIn
