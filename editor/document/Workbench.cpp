/*
 * Puts each window edit into one EditHistory and keeps that history in step with the document. The
 * history's change handler sets the document's modified flag, and follow_Document clears the
 * history when the document's history id changes. Edits run inside push_Recorded, or through
 * EditorCommands followed by a dedicated step pushed only when a count shows a change. Failures
 * become messages on the person port.
 */
#include "Workbench.h"

#include <algorithm>
#include <exception>

#include "Counted.h"

namespace Babelbox {

Workbench::Workbench(Document& doc, EditorCommands& commands, UserPort& port)
    : doc_(doc), commands_(commands), port_(port) {
    // While the history is cleared for another file, the document's own modified flag stands; any
    // other change sets it from whether the history is back at its clean point.
    history_.on_Changed = [this] {
        if (!clearing_) doc_.set_Modified(!history_.is_Clean());
        if (on_History) on_History();
    };
}

void Workbench::follow_Document() {
    // A new history id means another file, Close or Revert, so the old steps no longer apply.
    if (doc_.history() != history_id_) {
        history_id_ = doc_.history();
        clearing_ = true;
        history_.clear();
        clearing_ = false;
    } else if (!doc_.Modified() && !history_.is_Clean()) {
        history_.set_Clean();
    }
}

bool Workbench::translate(TranslationSession& session, void (TranslationSession::*step)(const std::string&),
                          const std::string& text) {
    try {
        // step is a member of the session, such as next or previous, called inside a single
        // recorded step.
        push_Recorded(history_, doc_, "Translate", [&] { (session.*step)(text); });
        return true;
    } catch (const std::exception& e) {
        port_.show_Message(std::string("The translation could not be stored:\n") + e.what(), "",
                           Icon::Critical);
        return false;
    }
}

void Workbench::edit_Cell(int row, int col, const std::string& text) {
    if (row < 1 || col < 2) return;  // a header or a key
    try {
        push_Recorded(history_, doc_, "Edit cell", [&] { doc_.set_Translation(row, col, text); });
    } catch (const std::exception& e) {
        port_.show_Message(std::string("The translation could not be stored:\n") + e.what(), "",
                           Icon::Critical);
    }
}

int Workbench::add_Key() {
    const int rows = doc_.rows();
    commands_.add_Key();
    // No new row means the command added nothing, so nothing is recorded. Otherwise the new row
    // sits at the old count: 5 rows before gives row 5, which is answered even when its index is 0
    // and no step is pushed.
    if (doc_.rows() <= rows) return 0;
    if (const std::int32_t id = doc_.index_At(rows); id != 0)
        history_.push(
            std::make_unique<AddKeyStep>(doc_, id, std::string(doc_.cell(rows, doc_.default_Col()))));
    return rows;
}

void Workbench::add_Language() {
    const std::size_t languages = doc_.MyDB().Languages.size();
    commands_.add_Language();
    // Once the count has grown, the language added is taken as the last in the list.
    if (doc_.MyDB().Languages.size() > languages)
        history_.push(std::make_unique<AddLanguageStep>(doc_, doc_.MyDB().Languages.back().Name));
}

void Workbench::delete_Keys(const std::vector<int>& rows) {
    std::vector<std::int32_t> ids;
    RemovedKeys removed = commands_.delete_Keys(rows, &ids);
    if (!removed.empty())
        history_.push(std::make_unique<DeleteKeysStep>(doc_, std::move(ids), std::move(removed)));
}

std::string Workbench::mark_Reviewed(const std::vector<std::pair<int, int>>& cells) {
    std::size_t cleared = 0;
    push_Recorded(history_, doc_, "Mark reviewed", [&] {
        // Only cells whose flag actually changed are counted.
        for (const auto& [row, col] : cells)
            if (doc_.mark_Reviewed(row, col)) ++cleared;
    });
    return cleared == 0 ? std::string("Nothing selected needs review")
                        : counted(cleared, "translation", "translations") + " marked reviewed";
}

bool Workbench::save(std::vector<CellWarning>& warnings, std::size_t& total) {
    total = 0;
    // The warnings are listed before the save is tried, so the caller gets them either way; the
    // status line appears only for a successful save with warnings.
    warnings = list_Warnings(doc_, kWarningsListed, &total);
    const bool saved = commands_.save();
    if (saved && total > 0)
        port_.show_Status("Saved; " + counted(total, "text has a warning", "texts have warnings") +
                          " (listed under Warnings)");
    return saved;
}

CellAt Workbench::find(const TextPattern& pattern, const std::vector<int>& rows, const std::vector<int>& cols,
                       CellAt from, bool down, bool wrap) const {
    return find_Cell(doc_, rows, cols, from, down, wrap, pattern);
}

bool Workbench::replace_One(const TextPattern& pattern, std::string_view with, CellAt here) {
    bool done = false;
    push_Recorded(history_, doc_, "Replace", [&] { done = replace_In(doc_, here, pattern, with); });
    return done;
}

std::size_t Workbench::replace_All(const TextPattern& pattern, std::string_view with,
                                   const std::vector<int>& rows, const std::vector<int>& cols) {
    std::size_t changed = 0;
    push_Recorded(history_, doc_, "Replace all",
                  [&] { changed = Babelbox::replace_All(doc_, rows, cols, pattern, with); });
    return changed;
}

bool Workbench::change_Codepage(const std::string& language, const std::string& codepage) {
    const QJ_Language::Codepage* page = nullptr;
    try {
        page = QJ_Language::Codepage::get(codepage).get();
    } catch (const std::exception& e) {
        port_.show_Message(e.what(), "", Icon::Exclamation);
        return false;
    }
    // The column pages from before the change go into the undo step along with the text changes
    // that the re-read reports; a failed re-read pushes no step.
    ColumnCodepages before = doc_.codepages();
    std::vector<TextChange> changes;
    port_.set_Busy(true);
    QJ_Language::Status done = doc_.change_Codepage(language, *page, changes);
    port_.set_Busy(false);
    if (!done) {
        port_.show_Message(
            "The texts of " + language + " could not be read again:\n" + done.error().describe(), "",
            Icon::Critical);
        return false;
    }
    history_.push(std::make_unique<CodepageStep>(doc_, std::move(before), std::move(changes),
                                                 "Code page of " + language));
    port_.show_Status(language + " is now read and saved in code page " + page->name() +
                      " (saved with the file)");
    return true;
}

std::optional<Workbench::CodepageQuestion> Workbench::codepage_Question(int col) {
    if (!doc_.is_Open()) return std::nullopt;
    if (col < 2) {
        port_.show_Status("Choose a cell of a language column first: each language has its own code page");
        return std::nullopt;
    }
    CodepageQuestion q;
    q.language = doc_.get_Language(col);
    const ColumnCodepage now = doc_.column_Codepage(col);
    q.current = now.page->name();
    q.source = now.source;
    q.pages = ansi_Codepages();
    // The current page may lie outside the ANSI list, so it is put first to keep it offered.
    if (std::find(q.pages.begin(), q.pages.end(), q.current) == q.pages.end())
        q.pages.insert(q.pages.begin(), q.current);
    for (const std::string& name : q.pages) q.captions.push_back(codepage_Caption(name));
    q.title = "Code page of " + q.language;
    q.prompt = "The texts of " + q.language + " are read and saved in code page " +
               codepage_Caption(q.current) + " " + std::string(describe_Source(now.source)) +
               ".\nRead them in, and save them in:";
    return q;
}

bool Workbench::answer_Codepage(const CodepageQuestion& question, const std::string& chosen) {
    if (chosen.empty()) return false;
    std::string page = chosen;
    // A caption maps back to its page name; an answer that matches no caption is used as a name as
    // written.
    for (std::size_t i = 0; i < question.captions.size() && i < question.pages.size(); ++i)
        if (question.captions[i] == chosen) page = question.pages[i];
    // Picking the current page does nothing only when that page was chosen or saved; from any
    // other source the same page is still passed to change_Codepage.
    if (page == question.current &&
        (question.source == CodepageSource::Chosen || question.source == CodepageSource::Saved))
        return false;
    return change_Codepage(question.language, page);
}

std::vector<Workbench::CodepageProposal> Workbench::languages_Of(
    const std::vector<QJ_Language::UnstorableText>& texts) const {
    std::vector<CodepageProposal> out;
    for (const auto& t : texts) {
        if (t.language.empty()) continue;
        // Each language appears once, in the order of its first text, and empty languages, being
        // the file's own names, are skipped.
        if (std::any_of(out.begin(), out.end(),
                        [&](const CodepageProposal& p) { return p.language == t.language; }))
            continue;
        out.push_back({t.language, holding_Codepages(doc_.MyDB(), t.language)});
    }
    return out;
}

}  // namespace Babelbox
