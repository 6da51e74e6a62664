#pragma once
// The main window's commands with their prompts and messages, on the
// document and a UserPort, so they run the same in the window and in tests.
// The window passes in what its grid shows (current cell, selected rows).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Document.h"
#include "LastUsed.h"
#include "UserPort.h"

namespace Babelbox {

class EditorCommands {
public:
    EditorCommands(Document& doc, UserPort& port, LastUsedList& last_used)
        : doc_(doc), port_(port), last_used_(last_used) {}

    // Open through the file dialog, after it chose `path`, and an entry of
    // the last-used menu: the save prompt first (a failed save keeps the open
    // document). The dialog's path joins the last-used list once it opened.
    void open_Chosen(const std::string& path);
    void open_LastUsed(const std::string& path);
    // Loads the file with the busy sign; a failure is reported and changes nothing.
    bool open_LanguageFile(const std::string& path);

    // Only when Modified: "Do you wish save modifications?" with Yes, No and
    // Cancel; Yes saves. False when the person cancelled, or a save was asked
    // for and failed: the caller must not drop the document then.
    bool ask_SaveModifications();
    // A save the library refuses because a language's code page lacks a
    // character goes to `on_Unstorable` when it is set (the window's
    // dialog), with every such text: it answers true after changing a code
    // page, and the save is tried again; false goes back to the document.
    // Without it, the refusal is reported as any failure. A saved file's
    // code-page choices are remembered for the next open.
    bool save();
    std::function<bool(const std::vector<QJ_Language::UnstorableText>&)> on_Unstorable;
    // The save prompt, then the document is emptied.
    void close();
    void revert();
    void refresh();
    void add_Key();
    void add_Language();
    // The grid rows selected (any order, duplicates allowed); row 0 and rows
    // without an ID are left out. Answers what was deleted (nothing when the
    // question was answered No), and in `ids` the IDs.
    RemovedKeys delete_Keys(const std::vector<int>& rows, std::vector<std::int32_t>* ids = nullptr);
    // Find asks for the text; both answer the row found, or 0.
    int find(int current_row, int current_col);
    int find_Next(int current_row, int current_col);
    [[nodiscard]] bool find_Next_Enabled() const { return find_next_enabled_; }
    // The language Export writes, chosen from the file's languages besides
    // the default one, the one of `current_col` chosen at first; "" when
    // cancelled or there is none (which is said).
    std::string choose_ExportLanguage(int current_col);

private:
    // Runs the operation under the busy sign; a failure (or an exception)
    // becomes a message box under `heading` with the whole failure. True
    // when it succeeded.
    bool reported(const std::string& heading, const std::function<QJ_Language::Status()>& operation);
    // The same without the message: the failure, if any.
    std::optional<QJ_Language::Failure> run(const std::function<QJ_Language::Status()>& operation);

    Document& doc_;
    UserPort& port_;
    LastUsedList& last_used_;
    bool find_next_enabled_ = false;
};

}  // namespace Babelbox
