#pragma once
// The translation dialog without its widgets: the cell being translated,
// what the dialog shows for it (texts, warning, buttons, captions), and the
// commit, Next and Previous on the document.
#include <cstdint>
#include <string>

#include "Document.h"

namespace Babelbox {

// Background of an original text that ends in a blank or a line end: light
// red (red 0xFF, green 0xC0, blue 0xC0).
inline constexpr std::uint32_t kWarningRgb = 0xFFC0C0;
inline constexpr std::uint32_t kNormalRgb = 0xFFFFFF;

struct TranslationView {
    std::string original, translated;
    bool original_warning = false;
    std::string original_tooltip;
    bool next_enabled = false, next_default = false;
    std::string next_tooltip;
    bool previous_enabled = false;
    std::string previous_tooltip;
    std::string label_original, label_translated;
};

class TranslationSession {
public:
    explicit TranslationSession(Document& doc) : doc_(doc) {}

    void set_Info(int OriginaleLanguage_Col, int ColToSend, int RowToSend,
                  std::string OriginalLanguage_Message, std::string ActualCellMessage, std::string String_ID,
                  std::string Target_Language);
    // The dialog opened on a grid cell (main window's Enter or double-click);
    // false for a header or key cell.
    bool open_On(int row, int col);
    [[nodiscard]] TranslationView view() const;

    // False once the document shows another file (or none) than the one
    // the cell was loaded from: the dialog then belongs to nothing.
    [[nodiscard]] bool bound() const { return generation_ == doc_.generation(); }
    // The cell no longer holds the text it was loaded with (an edit in the
    // grid, an undo): a commit compared with the old text would put it back.
    [[nodiscard]] bool stale() const { return bound() && doc_.cell(row_, col_) != actual_; }

    // Writes `text` when it differs from the text loaded, and with
    // `overwrite_similar` into every later row with the same original.
    // A library error propagates after the rows done so far; a session no
    // longer bound throws and writes nothing.
    void commit_Translation(const std::string& text);
    // OK: the commit, and the translation no longer needs review (a typed
    // text is a confirmed one anyway).
    void confirm(const std::string& text);
    // The translation box shows its text with plain line breaks; this is the
    // text it holds with the line ends of what was put in it (the cell's
    // text, or the original after copy_Original).
    [[nodiscard]] std::string from_Box(std::string_view shown) const;
    // "=": the original goes into the translation box, line ends and all.
    const std::string& copy_Original() {
        box_base_ = original_;
        return original_;
    }
    // The checks the text being typed fails against the original, one line
    // each, as the grid would mark it once committed; empty when none.
    [[nodiscard]] std::string check_Text(std::string_view text) const;
    // The text with each character the language's code page lacks replaced
    // by the Windows form of it the page holds (〜 by ～ in 932); the same
    // text when there is none.
    [[nodiscard]] std::string use_WindowsForms(std::string_view text) const;
    void next(const std::string& text);
    void previous(const std::string& text);

    [[nodiscard]] int get_NextEmptyRow(int Row, const std::string& Language) const;
    [[nodiscard]] int get_PreviousEmptyRow(int Row, const std::string& Language) const;

    bool overwrite_similar = false;
    bool next_empty = false;

    [[nodiscard]] int row() const { return row_; }
    [[nodiscard]] int col() const { return col_; }
    [[nodiscard]] const std::string& ActualCellMessage() const { return actual_; }

private:
    void load_Row(int r);

    Document& doc_;
    int original_col_ = 2, col_ = 2, row_ = 1;
    std::uint64_t generation_ = 0;
    std::string original_, actual_, id_, language_;
    std::string box_base_;  // what the translation box was last given
};

// True when the text ends in a blank, a carriage return, or CR LF.
bool ends_With_Blank(const std::string& text);

}  // namespace Babelbox
