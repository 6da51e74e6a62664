#pragma once
// The editor's undo history, without widgets: one step per edit. Text edits
// (a cell, a dialog commit, replace all, an import, mark reviewed) keep what
// they changed, translation by translation; Add key, Add new language,
// Delete key and a code-page change keep what undoes them. An edit is done
// before its step is pushed, so a step's first redo does nothing. Both
// windows show this history in their Edit menus.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ColumnCodepages.h"
#include "Document.h"
#include "TextChange.h"

namespace Babelbox {

class EditStep {
public:
    explicit EditStep(std::string text) : text_(std::move(text)) {}
    virtual ~EditStep() = default;
    virtual void undo() = 0;
    virtual void redo() = 0;
    [[nodiscard]] const std::string& text() const { return text_; }

private:
    std::string text_;
};

class TextsStep : public EditStep {
public:
    TextsStep(Document& doc, std::vector<TextChange> changes, std::string text);
    void undo() override;
    void redo() override;
    [[nodiscard]] const std::vector<TextChange>& changes() const { return changes_; }

private:
    Document& doc_;
    std::vector<TextChange> changes_;
    bool done_ = true;
};

class AddKeyStep : public EditStep {
public:
    AddKeyStep(Document& doc, std::int32_t id, std::string value);
    void undo() override;
    void redo() override;

private:
    Document& doc_;
    std::int32_t id_;
    std::string value_;
    bool done_ = true;
};

class AddLanguageStep : public EditStep {
public:
    AddLanguageStep(Document& doc, std::string name);
    void undo() override;
    void redo() override;

private:
    Document& doc_;
    std::string name_;
    bool done_ = true;
};

class DeleteKeysStep : public EditStep {
public:
    DeleteKeysStep(Document& doc, std::vector<std::int32_t> ids, RemovedKeys removed);
    void undo() override;
    void redo() override;

private:
    Document& doc_;
    std::vector<std::int32_t> ids_;
    RemovedKeys removed_;
    bool done_ = true;
};

// A language's code page changed, with the texts read again in it.
class CodepageStep : public EditStep {
public:
    CodepageStep(Document& doc, ColumnCodepages before, std::vector<TextChange> changes, std::string text);
    void undo() override;
    void redo() override;

private:
    Document& doc_;
    ColumnCodepages before_, after_;
    std::vector<TextChange> changes_;
    bool done_ = true;
};

class EditHistory {
public:
    void push(std::unique_ptr<EditStep> step);
    void undo();
    void redo();
    [[nodiscard]] bool can_Undo() const { return index_ > 0; }
    [[nodiscard]] bool can_Redo() const { return index_ < steps_.size(); }
    // What Undo and Redo would do ("Edit cell"); empty when nothing.
    [[nodiscard]] std::string undo_Text() const;
    [[nodiscard]] std::string redo_Text() const;
    [[nodiscard]] std::size_t count() const { return steps_.size(); }
    [[nodiscard]] std::size_t index() const { return index_; }
    // The state last saved: undoing back to it makes the document clean.
    void set_Clean() { clean_ = index_; }
    [[nodiscard]] bool is_Clean() const { return clean_ == index_; }
    void clear();
    // After every push, undo, redo and clear, with whether the document now
    // stands where it was last saved.
    std::function<void()> on_Changed;

private:
    void changed() {
        if (on_Changed) on_Changed();
    }
    std::vector<std::unique_ptr<EditStep>> steps_;
    std::size_t index_ = 0;
    // Where the document was saved; past the end (npos) when that state was
    // dropped from the history.
    std::size_t clean_ = 0;
};

// Runs `edit` while the document records, and pushes what it changed as one
// step (nothing when it changed nothing). An exception from `edit`
// propagates after the part already done was pushed: it stays undoable.
void push_Recorded(EditHistory& history, Document& doc, const std::string& text,
                   const std::function<void()>& edit);

}  // namespace Babelbox
