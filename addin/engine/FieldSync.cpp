/*
 * Keeps a copy of what each control of a view last showed, and sends to a FieldView only the
 * frmAddIn fields that differ from that copy, or all of them on the first refresh or when asked.
 * pull goes the other way: it copies what the user typed, ticked and selected into the form and
 * into the same copy, so the next refresh finds nothing changed and sends nothing back. Texts and
 * lists are cached by enum index. Options, types, bars and enabled states are cached in the order
 * of option_Fields, type_Fields, bar_Fields and enabled_Fields. refresh works out the shown texts
 * (the default caption, the detected code-page label, the counters) before it compares them.
 */
#include "engine/FieldSync.h"

#include <QJ_Language/Codepage.h>

#include <algorithm>
#include <climits>

#include "engine/WindowFields.h"

namespace QJ_Language_AddIn {

namespace {

constexpr const char* kDefaultCaption = "QJ_Language AddIn";

// Turns an enumerator into an index of texts_ or lists_; this needs the enumerators to count from
// 0 in their declared order.
std::size_t at(FieldText which) {
    return static_cast<std::size_t>(which);
}
std::size_t at(FieldList which) {
    return static_cast<std::size_t>(which);
}

// Narrows by saturating instead of wrapping: where long is 64 bits, 3000000000 becomes INT_MAX and
// not a negative int.
int clamp_Int(long v) {
    return static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX));
}

bool same(const ListItem& a, const ListItem& b) {
    return a.Selected == b.Selected && a.Text == b.Text;
}

// KeywordsSeparated, and any value the switch does not name, falls through to the separated
// keyword list.
const ListBox& box_Of(const frmAddIn& f, FieldList which) {
    switch (which) {
        case FieldList::Components:
            return f.ListBox_Components;
        case FieldList::KeywordsInstr:
            return f.List_KeywordsToExclude_Instr;
        case FieldList::KeywordsSeparated:
            break;
    }
    return f.List_KeywordsToExclude_Separated;
}

}  // namespace

void FieldSync::refresh(const frmAddIn& f, FieldView& view, bool all) {
    // The caches start empty, so the first call must show everything; otherwise a field that
    // equals the empty cache, such as an empty text, would never reach its control.
    all = all || !shown_once_;
    shown_once_ = true;
    // Sends a text only when it differs from the cached one. For example, with an empty Caption
    // the cache holds "QJ_Language AddIn"; if the next call still has an empty Caption, the
    // strings are equal and nothing is sent.
    const auto text = [&](FieldText which, const std::string& value) {
        std::string& shown = texts_[at(which)];
        if (!all && value == shown) return;
        shown = value;
        view.show_Text(which, shown);
    };
    text(FieldText::Caption, f.Caption.empty() ? std::string(kDefaultCaption) : f.Caption);
    text(FieldText::LanguageFile, f.Text_LanguageFile);
    text(FieldText::ProjectLanguage, f.Text_ProjectLanguage);
    text(FieldText::ProjectName, f.Text_ProjectName);
    text(FieldText::Status, f.StatusBar_Main_Panel1);
    text(FieldText::Codepage, f.Combo_Codepage);
    // An empty detected code page is shown as the ASCII-only text rather than as a bare "Detected:
    // ".
    text(FieldText::DetectedCodepage, f.Label_DetectedCodepage.empty()
                                          ? std::string("Detected: none (ASCII only)")
                                          : "Detected: " + f.Label_DetectedCodepage);

    auto& form = const_cast<frmAddIn&>(f);  // the field lists give pointers; nothing is written
    const auto options = option_Fields(form);
    // The assignment inside the call updates the cache and passes a nonzero field as checked, in
    // the same step.
    for (std::size_t i = 0; i < options.size(); ++i)
        if (all || *options[i] != options_[i]) view.show_Option(i, (options_[i] = *options[i]) != 0);
    const auto types = type_Fields(form);
    for (std::size_t i = 0; i < types.size(); ++i)
        if (all || *types[i] != types_[i]) view.show_Type(i, (types_[i] = *types[i]) != 0);

    for (FieldList which : {FieldList::Components, FieldList::KeywordsInstr, FieldList::KeywordsSeparated})
        show_List(which, box_Of(f, which), view, all);

    const auto bars = bar_Fields(form);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const ProgressBar& field = *bars[i];
        ProgressBar& shown = bars_[i];
        if (!all && field.Max == shown.Max && field.Value == shown.Value && field.Visible == shown.Visible)
            continue;
        // A negative Max is shown as 0, and the value is clamped into 0..max before narrowing. For
        // example, Max 100 with Value 150 shows 100 of 100, and Max -5 shows 0 of 0. The cache
        // keeps the raw field, so later comparisons use the unclamped values.
        const long max = std::max(0L, field.Max);
        view.show_Bar(i, clamp_Int(max), clamp_Int(std::clamp(field.Value, 0L, max)), field.Visible);
        shown = field;
    }
    const std::array<bool, 6> enabled = enabled_Fields(f);
    if (all || enabled != enabled_) view.show_Enabled(enabled_ = enabled);
    // An out-of-range tab is shown as the nearest tab that exists (-1 shows 0). The cache holds
    // the clamped value, so a field that stays out of range is not sent again.
    const int tab = std::clamp(f.SSTab_Main_Tab, 0, kTabCount - 1);
    if (all || tab != tab_) view.show_Tab(tab_ = tab);

    // The counters go through the same text cache, so a count that has not changed is not sent
    // again.
    text(FieldText::ReplacedCount, std::to_string(f.Label_ReplacedCount()));
    text(FieldText::IgnoredCount, std::to_string(f.Label_IgnoredCount()));
    text(FieldText::HeldCount, std::to_string(f.Label_HeldCount()));
}

void FieldSync::show_List(FieldList which, const ListBox& box, FieldView& view, bool all) {
    std::vector<ListItem>& shown = lists_[at(which)];
    // A change in the number of rows refills the whole control. Otherwise only the rows that
    // differ are sent, with text_changed false when just the selection moved.
    const bool rebuilt = all || box.items.size() != shown.size();
    if (rebuilt) {
        view.fill_List(which, box.items);
        shown = box.items;
    } else {
        for (std::size_t i = 0; i < box.items.size(); ++i) {
            if (same(box.items[i], shown[i])) continue;
            view.show_Row(which, i, box.items[i], box.items[i].Text != shown[i].Text);
            shown[i] = box.items[i];
        }
    }
    // The current row belongs to the components' list only; it is sent again after every refill,
    // even when the index itself has not changed.
    if (which == FieldList::Components && (rebuilt || box.ListIndex != current_row_))
        view.show_CurrentRow(current_row_ = box.ListIndex);
}

// Every value read goes into both the form field and the cache, so a refresh right after this
// sends nothing back to the controls.
void FieldSync::pull(frmAddIn& f, FieldView& view) {
    const auto typed = [&](FieldText which, std::string& field) {
        field = texts_[at(which)] = view.typed_Text(which);
    };
    typed(FieldText::LanguageFile, f.Text_LanguageFile);
    typed(FieldText::ProjectLanguage, f.Text_ProjectLanguage);
    typed(FieldText::ProjectName, f.Text_ProjectName);
    // A code page is a name: blanks typed around it are no part of it.
    f.Combo_Codepage = texts_[at(FieldText::Codepage)] = QJ_Language::trim_Blanks(view.typed_Text(FieldText::Codepage));
    const auto options = option_Fields(f);
    // An unticked box is stored as 0 and a ticked one as 1, matching the != 0 test that refresh
    // uses.
    for (std::size_t i = 0; i < options.size(); ++i) *options[i] = options_[i] = view.option_Checked(i) ? 1 : 0;
    const auto types = type_Fields(f);
    for (std::size_t i = 0; i < types.size(); ++i) *types[i] = types_[i] = view.type_Checked(i) ? 1 : 0;
    for (FieldList which : {FieldList::Components, FieldList::KeywordsInstr, FieldList::KeywordsSeparated}) {
        // box_Of returns a const reference, but the form here is non-const, so writing through the
        // cast is allowed.
        ListBox& box = const_cast<ListBox&>(box_Of(f, which));
        // Only rows that both the form's list and the control hold are read. With 5 items and 3
        // control rows, items 3 and 4 keep their selection.
        const std::size_t n = std::min(box.items.size(), view.row_Count(which));
        for (std::size_t i = 0; i < n; ++i) box.items[i].Selected = view.row_Selected(which, i);
        lists_[at(which)] = box.items;
    }
    // The current row and the tab are taken as the view reports them; the tab is clamped only when
    // refresh shows it.
    f.ListBox_Components.ListIndex = current_row_ = view.current_Row();
    f.SSTab_Main_Tab = tab_ = view.current_Tab();
}

}  // namespace QJ_Language_AddIn
