#include "qt/LogBox.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <string>

#include <qj_dialogs/QtText.h>

namespace QJ_Language_AddIn {

namespace {
constexpr std::string_view kBreak = "\r\n";
constexpr std::size_t kTailBytes = 256;
constexpr std::size_t kInsertLines = 50;

std::size_t count_Breaks(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t at = text.find(kBreak); at != std::string_view::npos; at = text.find(kBreak, at + 2))
        ++n;
    return n;
}

// The first `lines` lines of `text`, without the break after the last one.
std::string_view first_Lines(std::string_view text, std::size_t lines) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < lines; ++i) {
        at = text.find(kBreak, at);
        if (at == std::string_view::npos) return text;
        if (i + 1 < lines) at += 2;
    }
    return text.substr(0, at);
}

QString plain(std::string_view text) {
    return qj_dialogs::to_QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
}  // namespace

void LogBox::show(std::string_view text, long count, bool afresh) {
    if (!afresh && text.size() == bytes_ && count == count_) return;
    // A grown log holds the earlier text at its end, after the new entries
    // and a break. One begun afresh since (a new run) differs at the end, or,
    // when its first entries came in the same second as before, where the
    // earlier text would begin.
    const bool grew = !afresh && bytes_ > 0 && text.size() > bytes_ + 2 && count >= count_ &&
                      text.substr(text.size() - tail_.size()) == tail_ &&
                      text.substr(text.size() - bytes_, head_.size()) == head_;
    const std::string_view fresh = grew ? text.substr(0, text.size() - bytes_) : text;
    bytes_ = text.size();
    count_ = count;
    tail_.assign(text.substr(text.size() - std::min(text.size(), kTailBytes)));
    head_.assign(text.substr(0, std::min(text.size(), kTailBytes)));
    if (!grew) {
        rebuild(text, text.empty() ? 0 : count_Breaks(text) + 1);
        return;
    }
    const std::size_t added = count_Breaks(fresh);
    // Showing the newest lines afresh costs little more than a few dozen
    // lines put in and taken out, whatever came.
    if (added >= kInsertLines) {
        rebuild(text, total_ + added);
        return;
    }
    QTextCursor cursor(box_->document());
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(plain(fresh.substr(0, fresh.size() - 2)));
    cursor.insertBlock();
    lines_ += added;
    total_ += added;
    if (lines_ > kShownLines) {
        // The oldest lines shown leave the box (the note follows them).
        cursor.setPosition(box_->document()->findBlockByNumber(static_cast<int>(kShownLines) - 1).position());
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        lines_ = kShownLines;
        note_ = false;
    }
    cursor.endEditBlock();
    put_Note();
}

void LogBox::rebuild(std::string_view text, std::size_t total) {
    total_ = total;
    lines_ = std::min(total_, kShownLines);
    note_ = false;
    box_->setPlainText(plain(first_Lines(text, lines_)));
    put_Note();
}

void LogBox::put_Note() {
    if (total_ <= lines_ && !note_) return;
    QTextCursor cursor(box_->document());
    cursor.movePosition(QTextCursor::End);
    if (note_) {
        cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    } else {
        cursor.insertBlock();
    }
    note_ = true;
    cursor.insertText(QStringLiteral("... and %1 older lines (the copy button copies the whole log)")
                          .arg(static_cast<qulonglong>(total_ - lines_)));
}

}  // namespace QJ_Language_AddIn
