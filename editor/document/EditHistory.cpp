/*
 * Each undo step holds a reference to the document and a done_ flag that starts true, because the
 * edit has already happened when its step is pushed. Undo reverses the edit through the document
 * and clears the flag; redo acts only while the flag is false, so the first redo after a push does
 * nothing. EditHistory keeps the steps in a vector with index_ just past the last done step: undo
 * moves it down, redo moves it up, and push cuts off the redo tail. clean_ marks the index where
 * the document was saved. push_Recorded wraps an edit in the document's recording and pushes the
 * recorded text changes as one TextsStep.
 */
#include "EditHistory.h"

namespace Babelbox {

TextsStep::TextsStep(Document& doc, std::vector<TextChange> changes, std::string text)
    : EditStep(std::move(text)), doc_(doc), changes_(std::move(changes)) {}

void TextsStep::undo() {
    // Undo passes true and redo passes false, so the one change list serves both directions.
    doc_.apply_Changes(changes_, true);
    done_ = false;
}

void TextsStep::redo() {
    if (!done_) doc_.apply_Changes(changes_, false);
    done_ = true;
}

AddKeyStep::AddKeyStep(Document& doc, std::int32_t id, std::string value)
    : EditStep("Add key"), doc_(doc), id_(id), value_(std::move(value)) {}

void AddKeyStep::undo() {
    (void)doc_.delete_Keys({id_});
    done_ = false;
}

void AddKeyStep::redo() {
    // Undone last, the key's number is the first free one again.
    if (!done_) doc_.add_Key(value_);
    done_ = true;
}

AddLanguageStep::AddLanguageStep(Document& doc, std::string name)
    : EditStep("Add language"), doc_(doc), name_(std::move(name)) {}

void AddLanguageStep::undo() {
    doc_.remove_Language(name_);
    done_ = false;
}

void AddLanguageStep::redo() {
    if (!done_) doc_.add_Language(name_);
    done_ = true;
}

// after_ is read from the document here, so the step must be built after the new code pages are
// set.
CodepageStep::CodepageStep(Document& doc, ColumnCodepages before, std::vector<TextChange> changes,
                           std::string text)
    : EditStep(std::move(text)),
      doc_(doc),
      before_(std::move(before)),
      after_(doc.codepages()),
      changes_(std::move(changes)) {}

void CodepageStep::undo() {
    // This is the reverse of redo's order: the texts go back while the new code pages still stand,
    // then the old code pages return.
    doc_.apply_Changes(changes_, true);
    doc_.set_Codepages(before_);
    done_ = false;
}

void CodepageStep::redo() {
    if (!done_) {
        doc_.set_Codepages(after_);
        doc_.apply_Changes(changes_, false);
    }
    done_ = true;
}

DeleteKeysStep::DeleteKeysStep(Document& doc, std::vector<std::int32_t> ids, RemovedKeys removed)
    : EditStep("Delete key"), doc_(doc), ids_(std::move(ids)), removed_(std::move(removed)) {}

void DeleteKeysStep::undo() {
    doc_.restore_Keys(removed_);
    done_ = false;
}

void DeleteKeysStep::redo() {
    // Redo deletes again and keeps what this deletion removed, so the next undo restores that.
    if (!done_) removed_ = doc_.delete_Keys(ids_);
    done_ = true;
}

void EditHistory::push(std::unique_ptr<EditStep> step) {
    // A new step drops what could have been redone; the saved state with it.
    if (clean_ > index_) clean_ = std::string::npos;
    // This cuts the steps past index_ that could still have been redone.
    steps_.resize(index_);
    steps_.push_back(std::move(step));
    ++index_;
    changed();
}

void EditHistory::undo() {
    if (!can_Undo()) return;
    // index_ points past the last done step, so it is decremented first to reach that step.
    steps_[--index_]->undo();
    changed();
}

void EditHistory::redo() {
    if (!can_Redo()) return;
    steps_[index_++]->redo();
    changed();
}

std::string EditHistory::undo_Text() const {
    return can_Undo() ? steps_[index_ - 1]->text() : std::string();
}

std::string EditHistory::redo_Text() const {
    return can_Redo() ? steps_[index_]->text() : std::string();
}

void EditHistory::clear() {
    steps_.clear();
    index_ = 0;
    // An empty history counts as clean (clean_ equals index_, both 0).
    clean_ = 0;
    changed();
}

void push_Recorded(EditHistory& history, Document& doc, const std::string& text,
                   const std::function<void()>& edit) {
    doc.begin_Recording();
    auto push = [&] {
        // Ending the recording hands back what was changed since begin_Recording.
        std::vector<TextChange> changes = doc.end_Recording();
        if (!changes.empty()) history.push(std::make_unique<TextsStep>(doc, std::move(changes), text));
    };
    try {
        edit();
    } catch (...) {
        // The recording is ended on the exception path too, so the document does not keep
        // recording, and the part already done is pushed.
        push();
        throw;
    }
    push();
}

}  // namespace Babelbox
