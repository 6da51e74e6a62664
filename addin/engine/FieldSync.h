#pragma once
// The one list of what a view of the add-in window shows of the frmAddIn
// object's fields, with the rules of showing them: what changed since it was
// last shown, the texts the caption, the code-page label and the counters
// make of the fields, the bars' values within their range, a tab that
// exists, the code page read back without blanks. The Qt and the native
// window each implement FieldView over their controls and keep no list of
// fields of their own.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/frmAddIn.h"

namespace QJ_Language_AddIn {

// The one-line texts, one control each.
enum class FieldText {
    Caption,
    LanguageFile,
    ProjectLanguage,
    ProjectName,
    Status,
    Codepage,
    DetectedCodepage,
    ReplacedCount,
    IgnoredCount,
    HeldCount,
};
inline constexpr std::size_t kFieldTexts = 10;

// The lists: the components (rows selected, one current row) and the two
// keyword lists (rows checked).
enum class FieldList { Components, KeywordsInstr, KeywordsSeparated };
inline constexpr std::size_t kFieldLists = 3;

// A window's controls as the fields reach them.
class FieldView {
public:
    virtual ~FieldView() = default;

    // Fields to controls.
    virtual void show_Text(FieldText which, const std::string& text) = 0;
    virtual void show_Option(std::size_t index, bool checked) = 0;  // option_Fields' order
    virtual void show_Type(std::size_t index, bool checked) = 0;    // type_Fields' order
    // Every row anew.
    virtual void fill_List(FieldList which, const std::vector<ListItem>& rows) = 0;
    // One row whose text (`text_changed`) or selection changed.
    virtual void show_Row(FieldList which, std::size_t index, const ListItem& row, bool text_changed) = 0;
    // The current row of the components' list.
    virtual void show_CurrentRow(long row) = 0;
    // A bar (bar_Fields' order), its value within 0..max.
    virtual void show_Bar(std::size_t index, int max, int value, bool visible) = 0;
    virtual void show_Enabled(const std::array<bool, 6>& enabled) = 0;  // enabled_Fields' order
    virtual void show_Tab(int tab) = 0;

    // Controls to fields.
    // What the box of LanguageFile, ProjectLanguage, ProjectName or Codepage holds.
    [[nodiscard]] virtual std::string typed_Text(FieldText which) = 0;
    [[nodiscard]] virtual bool option_Checked(std::size_t index) = 0;
    [[nodiscard]] virtual bool type_Checked(std::size_t index) = 0;
    // Whether row i is selected (checked, for the keyword lists); the
    // control's count of rows.
    [[nodiscard]] virtual std::size_t row_Count(FieldList which) = 0;
    [[nodiscard]] virtual bool row_Selected(FieldList which, std::size_t index) = 0;
    [[nodiscard]] virtual long current_Row() = 0;  // of the components' list
    [[nodiscard]] virtual int current_Tab() = 0;
};

class FieldSync {
public:
    // Shows the fields that changed since they were last shown; every field
    // when `all` (and on the first call).
    void refresh(const frmAddIn& form, FieldView& view, bool all);
    // What the user typed, ticked and selected goes into the fields, and is
    // what the controls show.
    void pull(frmAddIn& form, FieldView& view);

private:
    void show_List(FieldList which, const ListBox& box, FieldView& view, bool all);

    bool shown_once_ = false;
    std::array<std::string, kFieldTexts> texts_;
    std::array<int, 6> options_{};
    std::array<int, 6> types_{};
    std::array<std::vector<ListItem>, kFieldLists> lists_;
    long current_row_ = -1;
    std::array<ProgressBar, 3> bars_{};
    std::array<bool, 6> enabled_{};
    int tab_ = 0;
};

}  // namespace QJ_Language_AddIn
