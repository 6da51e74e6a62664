// The keyword lists as the window shows them: list boxes, memory arrays, the
// editing commands and the filters of a run; config.ini's side is
// KeywordLists'.
#include "engine/frmAddIn.h"

#include <QJ_Language/Codepage.h>
#include <QJ_Language/Profile.h>

#include <string>
#include <unordered_map>

#include "engine/keywords/DefaultKeywords.h"
#include "engine/literals/LiteralRewriter.h"

namespace QJ_Language_AddIn {
using QJ_Language::lower_Case;
using QJ_Language::trim_Blanks;

// --- loading, showing, saving ----------------------------------------------------

namespace {

// The words of a list box's rows, as a save writes them.
std::vector<std::string> words_Of(const ListBox& list) {
    std::vector<std::string> words;
    words.reserve(list.ListCount());
    for (const ListItem& row : list.items) words.push_back(row.Text);
    return words;
}

void fill_List(ListBox& list, const std::vector<KeywordEntry>& memory) {
    list.Clear();
    for (const KeywordEntry& entry : memory) list.AddItem(entry.Keyword);
}

// The memory array as the rows of its list box now stand.
std::vector<KeywordEntry> memory_From(const ListBox& list) {
    std::vector<KeywordEntry> memory;
    memory.reserve(list.ListCount());
    for (const ListItem& row : list.items)
        memory.push_back({lower_Case(trim_Blanks(row.Text)), row.Selected});
    return memory;
}

}  // namespace

ListBox& frmAddIn::keyword_List(KeywordKind kind) {
    return kind == KeywordKind::Instr ? List_KeywordsToExclude_Instr : List_KeywordsToExclude_Separated;
}

std::vector<KeywordEntry>& frmAddIn::keyword_Memory(KeywordKind kind) {
    return kind == KeywordKind::Instr ? KeywordMemoryInstr_ : KeywordMemorySeparated_;
}

// A list that could not be saved would come back as it was at the next
// load: the user is told instead of the change passing for done.
void frmAddIn::report_KeywordSave(const QJ_Language::Status& saved) {
    if (!saved && !saved.error().message.empty())
        ShowPopUpMessage(saved.error().describe(), 10, kPopUpWarning);
}

void frmAddIn::load_Keywords() {
    load_KeywordsInstr();
    load_KeywordsSeparated();
}

void frmAddIn::load_KeywordList(KeywordKind kind) {
    std::vector<KeywordEntry>& memory = keyword_Memory(kind);
    memory.clear();
    // A Number larger than the list is told once per list; the entries that
    // are there are used.
    (void)keywords_.read(
        kind, [this](const std::string& warning) { ShowPopUpMessage(warning, 10, kPopUpWarning); });
    memory = keywords_.entries(kind);
}

void frmAddIn::load_KeywordsInstr() {
    load_KeywordList(KeywordKind::Instr);
}

void frmAddIn::load_KeywordsSeparated() {
    load_KeywordList(KeywordKind::Separated);
}

void frmAddIn::show_Keywords() {
    fill_List(List_KeywordsToExclude_Instr, KeywordMemoryInstr_);
    fill_List(List_KeywordsToExclude_Separated, KeywordMemorySeparated_);
    ButtonPlus_AllInstr();
    ButtonPlus_AllSeparated();
}

void frmAddIn::save_KeywordsInstr() {
    report_KeywordSave(keywords_.save(KeywordKind::Instr, words_Of(List_KeywordsToExclude_Instr)));
}

void frmAddIn::save_KeywordsSeparated() {
    report_KeywordSave(keywords_.save(KeywordKind::Separated, words_Of(List_KeywordsToExclude_Separated)));
}

void frmAddIn::set_DefaultKeywords() {
    set_DefaultKeywordsInstr();
    set_DefaultKeywordsSeparated();
}

void frmAddIn::set_DefaultKeywordList(KeywordKind kind) {
    ListBox& list = keyword_List(kind);
    list.Clear();
    for (const std::string& keyword : default_Keywords(kind)) list.AddItem(keyword);
    report_KeywordSave(keywords_.defaults(kind));
}

void frmAddIn::set_DefaultKeywordsInstr() {
    set_DefaultKeywordList(KeywordKind::Instr);
}

void frmAddIn::set_DefaultKeywordsSeparated() {
    set_DefaultKeywordList(KeywordKind::Separated);
}

void frmAddIn::sync_KeywordChecks() {
    const auto sync = [](const ListBox& list, std::vector<KeywordEntry>& memory) {
        std::unordered_map<std::string_view, std::size_t, qj::TextHash, qj::SameText> first;
        for (std::size_t i = memory.size(); i-- > 0;) first[memory[i].Keyword] = i;
        for (const ListItem& row : list.items) {
            const auto it = first.find(lower_Case(row.Text));
            if (it != first.end()) memory[it->second].Checked = row.Selected;
        }
    };
    sync(List_KeywordsToExclude_Instr, KeywordMemoryInstr_);
    sync(List_KeywordsToExclude_Separated, KeywordMemorySeparated_);
}

// --- the buttons of the Exclude tab ------------------------------------------------

void frmAddIn::check_All(ListBox& list, bool checked) {
    for (ListItem& row : list.items) {
        row.Selected = checked;
        port_.DoEvents();
    }
    list.ListIndex = list.items.empty() ? -1 : 0;
}

void frmAddIn::ButtonPlus_AllInstr() {
    check_All(List_KeywordsToExclude_Instr, true);
}
void frmAddIn::ButtonPlus_AllSeparated() {
    check_All(List_KeywordsToExclude_Separated, true);
}
void frmAddIn::ButtonPlus_UnAllInstr() {
    check_All(List_KeywordsToExclude_Instr, false);
}
void frmAddIn::ButtonPlus_UnAllSeparated() {
    check_All(List_KeywordsToExclude_Separated, false);
}

void frmAddIn::add_Keyword(KeywordKind kind) {
    const std::string answer = port_.input_Box("Type now the new keyword", "New keyword", "");
    std::vector<std::string> refused;
    ListBox& list = keyword_List(kind);
    keywords_.assign(kind, words_Of(list));
    const std::size_t before = list.ListCount();
    const QJ_Language::Status saved = keywords_.add(kind, {answer}, refused);
    for (std::size_t i = 0; i < refused.size(); ++i)
        ShowPopUpMessage("Keyword already into the list!", 10, kPopUpNotice);
    const std::vector<std::string>& words = keywords_.words(kind);
    if (words.size() == before) return;
    for (std::size_t i = before; i < words.size(); ++i) list.AddItem(words[i]);
    report_KeywordSave(saved);
    check_All(list, true);
    keyword_Memory(kind) = memory_From(list);  // the filters see the new entries at once
}

void frmAddIn::Command_KeywordAdd_Instr() {
    add_Keyword(KeywordKind::Instr);
}
void frmAddIn::Command_KeywordAdd_Sepatated() {
    add_Keyword(KeywordKind::Separated);
}

void frmAddIn::delete_Keywords(KeywordKind kind) {
    ListBox& list = keyword_List(kind);
    keywords_.assign(kind, words_Of(list));
    std::vector<std::size_t> checked;
    for (std::size_t i = 0; i < list.items.size(); ++i)
        if (list.items[i].Selected) checked.push_back(i);
    // Saved even when no row is left: Number = 0, so the deleted entries do
    // not come back at the next load.
    const QJ_Language::Status saved = keywords_.remove(kind, checked);
    keyword_Memory(kind) = keywords_.entries(kind);
    show_Keywords();
    report_KeywordSave(saved);
    check_All(list, true);
}

void frmAddIn::Command_KeywordDelete_Instr() {
    delete_Keywords(KeywordKind::Instr);
}
void frmAddIn::Command_KeywordDelete_Separated() {
    delete_Keywords(KeywordKind::Separated);
}

void frmAddIn::Command_Keyword_Defaults_Instr() {
    set_DefaultKeywordsInstr();
    ButtonPlus_AllInstr();
    KeywordMemoryInstr_ = memory_From(List_KeywordsToExclude_Instr);
}

void frmAddIn::Command_Keyword_Defaults_Separated() {
    set_DefaultKeywordsSeparated();
    ButtonPlus_AllSeparated();
    KeywordMemorySeparated_ = memory_From(List_KeywordsToExclude_Separated);
}

// --- the filters -------------------------------------------------------------------------

KeywordMatcher& frmAddIn::keyword_Matcher() {
    // Built again only when the lists changed (a run asks once per component).
    if (!matcher_ || matcher_instr_ != KeywordMemoryInstr_ || matcher_separated_ != KeywordMemorySeparated_) {
        matcher_instr_ = KeywordMemoryInstr_;
        matcher_separated_ = KeywordMemorySeparated_;
        matcher_.emplace(matcher_instr_, matcher_separated_);
    }
    return *matcher_;
}

bool frmAddIn::exclude_Instr(std::string_view line, VBComponent& component, long lineNumber) {
    const std::string* keyword = keyword_Matcher().instr(lower_Case(line));
    if (!keyword) return false;
    log_Excluded(state_, component, lineNumber, line, *keyword);
    return true;
}

bool frmAddIn::exclude_Separated(std::string_view line, VBComponent& component, long lineNumber) {
    const std::string* keyword = keyword_Matcher().separated(lower_Case(line));
    if (!keyword) return false;
    log_Excluded(state_, component, lineNumber, line, *keyword);
    return true;
}

}  // namespace QJ_Language_AddIn
