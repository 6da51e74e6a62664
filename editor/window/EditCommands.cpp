/*
 * Each command replays one edit on the Document, undo by calling the inverse operation and redo by
 * calling the operation again. Every command's done_ flag starts true, because the edit has
 * already run when the command is built; QUndoStack::push calls redo at once, and that first redo
 * must do nothing. Undo clears the flag, so each later redo applies the edit again. push_Recorded
 * brackets an edit with begin_Recording and end_Recording and pushes the recorded text changes as
 * one TextsCommand.
 */
#include "EditCommands.h"

namespace Babelbox {

TextsCommand::TextsCommand(Document& doc, std::vector<TextChange> changes, const QString& text)
    : QUndoCommand(text), doc_(doc), changes_(std::move(changes)) {}

void TextsCommand::undo() {
    // The second argument of apply_Changes is true when undoing and false when redoing.
    doc_.apply_Changes(changes_, true);
    done_ = false;
}

void TextsCommand::redo() {
    if (!done_) doc_.apply_Changes(changes_, false);
    done_ = true;
}

AddKeyCommand::AddKeyCommand(Document& doc, std::int32_t id, std::string value)
    : QUndoCommand(QStringLiteral("Add key")), doc_(doc), id_(id), value_(std::move(value)) {}

void AddKeyCommand::undo() {
    (void)doc_.delete_Keys({id_});
    done_ = false;
}

void AddKeyCommand::redo() {
    // Undone last, the key's number is the first free one again.
    if (!done_) doc_.add_Key(value_);
    done_ = true;
}

AddLanguageCommand::AddLanguageCommand(Document& doc, std::string name)
    : QUndoCommand(QStringLiteral("Add language")), doc_(doc), name_(std::move(name)) {}

void AddLanguageCommand::undo() {
    doc_.remove_Language(name_);
    done_ = false;
}

void AddLanguageCommand::redo() {
    if (!done_) doc_.add_Language(name_);
    done_ = true;
}

// after_ is read from the document while the command is built, so the command must be made after
// the new code pages are set.
CodepageCommand::CodepageCommand(Document& doc, ColumnCodepages before, std::vector<TextChange> changes,
                                 const QString& text)
    : QUndoCommand(text),
      doc_(doc),
      before_(std::move(before)),
      after_(doc.pages()),
      changes_(std::move(changes)) {}

// Undo runs the steps of redo in reverse order: texts back first, then the old pages.
void CodepageCommand::undo() {
    doc_.apply_Changes(changes_, true);
    doc_.set_Pages(before_);
    done_ = false;
}

void CodepageCommand::redo() {
    if (!done_) {
        doc_.set_Pages(after_);
        doc_.apply_Changes(changes_, false);
    }
    done_ = true;
}

DeleteKeysCommand::DeleteKeysCommand(Document& doc, std::vector<std::int32_t> ids, RemovedKeys removed)
    : QUndoCommand(QStringLiteral("Delete key")),
      doc_(doc),
      ids_(std::move(ids)),
      removed_(std::move(removed)) {}

void DeleteKeysCommand::undo() {
    doc_.restore_Keys(removed_);
    done_ = false;
}

void DeleteKeysCommand::redo() {
    // Redo keeps what this deletion returns, so the next undo restores exactly what this run
    // removed.
    if (!done_) removed_ = doc_.delete_Keys(ids_);
    done_ = true;
}

void push_Recorded(QUndoStack& stack, Document& doc, const QString& text, const std::function<void()>& edit) {
    doc.begin_Recording();
    // end_Recording is reached exactly once, on the normal path or on the exception path, and an
    // empty change list pushes nothing.
    auto push = [&] {
        std::vector<TextChange> changes = doc.end_Recording();
        if (!changes.empty()) stack.push(new TextsCommand(doc, std::move(changes), text));
    };
    try {
        edit();
    } catch (...) {
        push();
        throw;
    }
    push();
}

}  // namespace Babelbox
