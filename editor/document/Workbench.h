#pragma once
// What both editor windows do beyond showing the document, without a
// widget: the undo history and the edits that go into it (a cell, Add key,
// Add new language, Delete key, Mark reviewed, replace, a code page), the
// history ended by Open, Close and Revert and marked clean by Save, the
// checks listed at a save, and the languages a refused save offers to move
// to another code page. A window passes in what its grid shows (current
// cell, selection, rows shown) and shows what comes back.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CellChecks.h"
#include "Document.h"
#include "EditHistory.h"
#include "EditorCommands.h"
#include "QJ_Language/Codepage.h"
#include "TextSearch.h"
#include "TranslationSession.h"
#include "UserPort.h"

namespace Babelbox {

// The warnings listed at most after a save; the rest are counted.
inline constexpr std::size_t kWarningsListed = 1000;

class Workbench {
public:
    // Undo back to the state last saved makes the document clean again.
    Workbench(Document& doc, EditorCommands& commands, UserPort& port);
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    EditHistory& history() { return history_; }
    // Run on every state change of the document: another file, Close and
    // Revert end the history; a save marks where the document is clean.
    void follow_Document();
    // After every change of the history (the window's Undo and Redo entries).
    std::function<void()> on_History;

    // The translation dialog's commit, Next or Previous with the text of its
    // box: one step of the history, Overwrite similar's rows included. A
    // failure is reported and the dialog stays on its cell (false).
    bool translate(TranslationSession& session, void (TranslationSession::*step)(const std::string&),
                   const std::string& text);
    // A language cell typed in place; a failure is reported.
    void edit_Cell(int row, int col, const std::string& text);
    // Add key and Add new language with their prompts; undoable. Add key
    // answers the new row (0 when none).
    int add_Key();
    void add_Language();
    // Delete key on the rows selected (grid rows, any order).
    void delete_Keys(const std::vector<int>& rows);
    // Clears the review flag of the cells; the status text says how many.
    std::string mark_Reviewed(const std::vector<std::pair<int, int>>& cells);

    // The save with the checks listed first (never in the way): true when
    // saved; `warnings` receives the cells with warnings (at most
    // kWarningsListed), `total` how many there are.
    bool save(std::vector<CellWarning>& warnings, std::size_t& total);

    // Find and replace over `rows` (the rows shown) and `cols`: the cell
    // found, or row 0. Replacing writes language columns only.
    [[nodiscard]] CellAt find(const TextPattern& pattern, const std::vector<int>& rows,
                              const std::vector<int>& cols, CellAt from, bool down, bool wrap) const;
    bool replace_One(const TextPattern& pattern, std::string_view with, CellAt here);
    std::size_t replace_All(const TextPattern& pattern, std::string_view with, const std::vector<int>& rows,
                            const std::vector<int>& cols);

    // Changes the code page of `language` (texts read again, undoable);
    // false, with a message, when the page is unknown or the file unreadable.
    bool change_Codepage(const std::string& language, const std::string& codepage);
    // The code-page dialog of a column: what it asks and offers. None (with
    // a status text) without a file or on a key column.
    struct CodepageQuestion {
        std::string language, title, prompt;
        std::vector<std::string> pages;  // the pages offered, the current one among them
        // The pages as the list shows them, each with its script ("windows-949 Korean").
        std::vector<std::string> captions;
        std::string current;
        CodepageSource source = CodepageSource::FileDefault;
    };
    [[nodiscard]] std::optional<CodepageQuestion> codepage_Question(int col);
    // The dialog's answer (a page's name or caption; "" when cancelled): the
    // page changes unless it is the one already chosen.
    bool answer_Codepage(const CodepageQuestion& question, const std::string& chosen);
    // The languages of a refused save's texts, each with the pages that hold
    // every text of it, the one proposed first (none: no change is offered,
    // as a page lacking a character would turn the texts into others).
    struct CodepageProposal {
        std::string language;
        std::vector<const QJ_Language::Codepage*> holding;
    };
    [[nodiscard]] std::vector<CodepageProposal> languages_Of(
        const std::vector<QJ_Language::UnstorableText>& texts) const;

private:
    Document& doc_;
    EditorCommands& commands_;
    UserPort& port_;
    EditHistory history_;
    std::uint64_t history_id_ = 0;
    bool clearing_ = false;
};

}  // namespace Babelbox
