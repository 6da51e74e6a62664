#pragma once
// The editor's undo history: one QUndoCommand per kind of edit. Text edits
// (a cell, a dialog commit, replace all, an import, mark reviewed) keep
// what they changed, translation by translation; Add key, Add new language
// and Delete key keep what undoes them. An edit is done before its command
// is pushed, so the first redo does nothing.
#include <QUndoCommand>
#include <QUndoStack>
#include <functional>
#include <vector>

#include "Document.h"

namespace Babelbox {

class TextsCommand : public QUndoCommand {
public:
    TextsCommand(Document& doc, std::vector<TextChange> changes, const QString& text);
    void undo() override;
    void redo() override;
    [[nodiscard]] const std::vector<TextChange>& changes() const { return changes_; }

private:
    Document& doc_;
    std::vector<TextChange> changes_;
    bool done_ = true;
};

class AddKeyCommand : public QUndoCommand {
public:
    AddKeyCommand(Document& doc, std::int32_t id, std::string value);
    void undo() override;
    void redo() override;

private:
    Document& doc_;
    std::int32_t id_;
    std::string value_;
    bool done_ = true;
};

class AddLanguageCommand : public QUndoCommand {
public:
    AddLanguageCommand(Document& doc, std::string name);
    void undo() override;
    void redo() override;

private:
    Document& doc_;
    std::string name_;
    bool done_ = true;
};

class DeleteKeysCommand : public QUndoCommand {
public:
    DeleteKeysCommand(Document& doc, std::vector<std::int32_t> ids, RemovedKeys removed);
    void undo() override;
    void redo() override;

private:
    Document& doc_;
    std::vector<std::int32_t> ids_;
    RemovedKeys removed_;
    bool done_ = true;
};

// A language's code page changed, with the texts read again in it.
class CodepageCommand : public QUndoCommand {
public:
    CodepageCommand(Document& doc, ColumnCodepages before, std::vector<TextChange> changes,
                    const QString& text);
    void undo() override;
    void redo() override;

private:
    Document& doc_;
    ColumnCodepages before_, after_;
    std::vector<TextChange> changes_;
    bool done_ = true;
};

// Runs `edit` while the document records, and pushes what it changed as one
// step (nothing when it changed nothing). An exception from `edit`
// propagates after the part already done was pushed: it stays undoable.
void push_Recorded(QUndoStack& stack, Document& doc, const QString& text, const std::function<void()>& edit);

}  // namespace Babelbox
