/*
 * Keeps the dialog's copy of one cell (original, translation, key ID, language and the document's
 * generation) and works it against the document. set_Info or open_On load the cell, view builds
 * what the dialog shows, and commit_Translation writes a changed text back, finding its cell again
 * by key and language. Next and Previous commit before they reload, so a commit that throws leaves
 * the dialog on its cell.
 */
#include "TranslationSession.h"

#include "CellChecks.h"
#include "LineEnds.h"
#include "qj_review/WindowsForms.h"

#include <stdexcept>

namespace Babelbox {

// A lone line feed does not count: "ab\n" gives false, while "ab\r\n" and "ab " give true.
bool ends_With_Blank(const std::string& text) {
    if (text.empty()) return false;
    const char last = text.back();
    if (last == ' ' || last == '\r') return true;
    return text.size() >= 2 && last == '\n' && text[text.size() - 2] == '\r';
}

// Recording the generation ties the session to the file shown now. Resetting box_base_ makes
// from_Box restore the cell's own line ends until copy_Original replaces them.
void TranslationSession::set_Info(int OriginaleLanguage_Col, int ColToSend, int RowToSend,
                                  std::string OriginalLanguage_Message, std::string ActualCellMessage,
                                  std::string String_ID, std::string Target_Language) {
    original_ = std::move(OriginalLanguage_Message);
    actual_ = std::move(ActualCellMessage);
    original_col_ = OriginaleLanguage_Col;
    col_ = ColToSend;
    row_ = RowToSend;
    id_ = std::move(String_ID);
    language_ = std::move(Target_Language);
    generation_ = doc_.generation();
    box_base_ = actual_;
}

std::string TranslationSession::from_Box(std::string_view shown) const {
    return restore_LineEnds(shown, box_base_);
}

bool TranslationSession::open_On(int row, int col) {
    // Row 0 and columns 0 and 1 are headers and keys; column 2 becomes the original for this
    // session.
    if (col < 2 || row < 1 || row >= doc_.rows() || col >= doc_.cols()) return false;
    set_Info(2, col, row, std::string(doc_.cell(row, 2)), std::string(doc_.cell(row, col)), doc_.get_ID(row),
             doc_.get_Language(col));
    return true;
}

TranslationView TranslationSession::view() const {
    TranslationView v;
    v.original = original_;
    v.translated = actual_;
    v.original_warning = ends_With_Blank(original_);
    if (v.original_warning) v.original_tooltip = "Text contains a blank char at end of the string";
    // Next is offered only when a row follows: with rows() at 5 and row_ at 4 it stays off.
    // Previous needs row_ 2 or more, as row 0 is the header.
    if (doc_.rows() > row_ + 1) {
        v.next_enabled = v.next_default = true;
        v.next_tooltip = "Next text to translate (" + doc_.get_ID(row_ + 1) +
                         "): " + std::string(doc_.cell(row_ + 1, original_col_));
    }
    if (row_ >= 2) {
        v.previous_enabled = true;
        v.previous_tooltip = "Previous text to translate (" + doc_.get_ID(row_ - 1) +
                             "): " + std::string(doc_.cell(row_ - 1, original_col_));
    }
    const std::string id = doc_.get_ID(row_);
    v.label_original = "Value for language " + doc_.get_Language(2) + " - ID (" + id + ")";
    // The column being translated, not wherever the grid's cursor went since.
    v.label_translated = "Value for language " + doc_.get_Language(col_) + " - ID (" + id + ")";
    return v;
}

void TranslationSession::confirm(const std::string& text) {
    commit_Translation(text);
    // OK on an unchanged text confirms it too: a translation needing review is reviewed.
    if (bound()) doc_.mark_Reviewed(row_, col_);
}

void TranslationSession::commit_Translation(const std::string& text) {
    // An unchanged text writes nothing and returns before the bound check.
    if (text == actual_) return;
    // The same ID in another file is another text.
    if (!bound()) throw std::runtime_error("the file this translation belongs to is no longer open");
    // The cell of the key and language the dialog was opened on, wherever a
    // rebuild since has put them.
    const int row = doc_.get_ID(row_) == id_ ? row_ : doc_.get_Row(id_);
    const int col = doc_.get_Language(col_) == language_ ? col_ : doc_.get_Col(language_);
    // A row below 1 or a column below 2 means the lookup by ID or language found no usable cell.
    if (row < 1 || col < 2) throw std::runtime_error("the key this translation belongs to is no longer in the file");
    doc_.set_Translation(row, col, text);
    // actual_ takes the new text before the similar rows are written, so a failure among them
    // still leaves this text as the loaded one.
    actual_ = text;
    if (!overwrite_similar) return;
    // Only later rows are scanned, comparing the original column with the loaded original; earlier
    // rows with the same original are left alone.
    for (int r = row + 1; r < doc_.rows(); ++r)
        if (doc_.cell(r, original_col_) == original_) doc_.set_Translation(r, col, text);
}

std::string TranslationSession::check_Text(std::string_view text) const {
    if (!bound()) return {};
    // The default language is checked only for its characters.
    const std::string_view source = col_ == doc_.default_Col() ? text : std::string_view(original_);
    return describe_Checks(source, text, doc_.codepage_For(language_));
}

std::string TranslationSession::use_WindowsForms(std::string_view text) const {
    const QJ_Language::Codepage* page = bound() ? doc_.codepage_For(language_) : nullptr;
    return page ? qj::review::with_WindowsForms(text, *page) : std::string(text);
}

// Keeps the column, the original column and the language, so Next and Previous stay in one
// language.
void TranslationSession::load_Row(int r) {
    set_Info(original_col_, col_, r, std::string(doc_.cell(r, original_col_)),
             std::string(doc_.cell(r, col_)), doc_.get_ID(r), language_);
}

void TranslationSession::next(const std::string& text) {
    commit_Translation(text);
    // The commit runs first: if it throws, the row never changes.
    const int r = next_empty ? get_NextEmptyRow(row_, language_) : row_ + 1;
    if (r < 1 || r >= doc_.rows()) return;  // never past the grid
    load_Row(r);
}

void TranslationSession::previous(const std::string& text) {
    commit_Translation(text);
    const int r = next_empty ? get_PreviousEmptyRow(row_, language_) : row_ - 1;
    if (r < 1 || r >= doc_.rows()) return;
    load_Row(r);
}

int TranslationSession::get_NextEmptyRow(int Row, const std::string& Language) const {
    const int c = doc_.get_Col(Language);
    for (int r = Row + 1;; ++r) {
        // With no empty cell below, the last row is answered: rows() at 10 and nothing empty after
        // row 3 gives 9, so Next still moves there.
        if (r >= doc_.rows()) return doc_.rows() - 1;
        if (doc_.cell(r, c).empty()) return r;
    }
}

int TranslationSession::get_PreviousEmptyRow(int Row, const std::string& Language) const {
    const int c = doc_.get_Col(Language);
    for (int r = Row - 1;; --r) {
        // Likewise row 1 when nothing above is empty.
        if (r < 1) return 1;
        if (doc_.cell(r, c).empty()) return r;
    }
}

}  // namespace Babelbox
