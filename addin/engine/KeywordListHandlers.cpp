// The keyword lists as the window shows them: config.ini sections, list
// boxes, memory arrays, the editing commands and the filters of a run.
#include "engine/frmAddIn.h"

#include <QJ_Language/Codepage.h>
#include <QJ_Language/Profile.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/SkipErrors.h"
#include "engine/keywords/KeywordConfig.h"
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
    for (const ListItem& row : list.items) words.push_back(trim_Blanks(row.Text));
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

void frmAddIn::load_Keywords() {
    load_KeywordsInstr();
    load_KeywordsSeparated();
}

void frmAddIn::load_KeywordsInstr() {
    KeywordMemoryInstr_.clear();
    const QJ_Language::KeywordList list = Ini_.get_KeywordsInstr(ConfigFileName_);
    warn_MissingKeywords(kKeywordsInstrSection, list);
    KeywordMemoryInstr_ = memory_Of(list);
}

void frmAddIn::load_KeywordsSeparated() {
    KeywordMemorySeparated_.clear();
    const QJ_Language::KeywordList list = Ini_.get_KeywordsSeparated(ConfigFileName_);
    warn_MissingKeywords(kKeywordsSeparatedSection, list);
    KeywordMemorySeparated_ = memory_Of(list);
}

// A Number larger than the list is told once per list; the entries that are
// there are used, and a missing one is never taken for an empty keyword
// (which would exclude every line).
void frmAddIn::warn_MissingKeywords(const char* section, const QJ_Language::KeywordList& list) {
    if (const auto warning = missing_KeywordsWarning(ConfigFileName_, section, list))
        ShowPopUpMessage(*warning, 10, kPopUpWarning);
}

void frmAddIn::show_Keywords() {
    fill_List(List_KeywordsToExclude_Instr, KeywordMemoryInstr_);
    fill_List(List_KeywordsToExclude_Separated, KeywordMemorySeparated_);
    ButtonPlus_AllInstr();
    ButtonPlus_AllSeparated();
}

void frmAddIn::save_KeywordsInstr() {
    save_KeywordList(kKeywordsInstrSection, List_KeywordsToExclude_Instr);
}

void frmAddIn::save_KeywordsSeparated() {
    save_KeywordList(kKeywordsSeparatedSection, List_KeywordsToExclude_Separated);
}

// A list that could not be saved would come back as it was at the next
// load: the user is told instead of the change passing for done.
void frmAddIn::save_KeywordList(const char* section, const ListBox& list) {
    if (const auto failure = save_KeywordSection(ConfigFileName_, section, words_Of(list)))
        ShowPopUpMessage(*failure, 10, kPopUpWarning);
}

void frmAddIn::set_DefaultKeywords() {
    set_DefaultKeywordsInstr();
    set_DefaultKeywordsSeparated();
}

void frmAddIn::set_DefaultKeywordsInstr() {
    List_KeywordsToExclude_Instr.Clear();
    for (const std::string& keyword : default_KeywordsInstr()) List_KeywordsToExclude_Instr.AddItem(keyword);
    save_KeywordsInstr();
}

void frmAddIn::set_DefaultKeywordsSeparated() {
    List_KeywordsToExclude_Separated.Clear();
    for (const std::string& keyword : default_KeywordsSeparated())
        List_KeywordsToExclude_Separated.AddItem(keyword);
    save_KeywordsSeparated();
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

void frmAddIn::add_Keyword(bool instr) {
    add_Keywords(instr, {port_.input_Box("Type now the new keyword", "New keyword", "")});
}

std::vector<std::string> frmAddIn::add_Keywords(bool instr, const std::vector<std::string>& words) {
    // The saved list is read once: asking config.ini for each word, and
    // saving after each, would grow with words x entries.
    const QJ_Language::KeywordList saved =
        instr ? Ini_.get_KeywordsInstr(ConfigFileName_) : Ini_.get_KeywordsSeparated(ConfigFileName_);
    std::unordered_set<std::string, qj::TextHash, qj::SameText> present;
    for (const std::string& entry : saved.entries) present.insert(lower_Case(entry));
    ListBox& list = instr ? List_KeywordsToExclude_Instr : List_KeywordsToExclude_Separated;
    std::vector<std::string> refused;
    bool added = false;
    for (const std::string& word : words) {
        const std::string answer = trim_Blanks(word);
        if (answer.empty()) continue;
        if (!present.insert(lower_Case(answer)).second) {
            ShowPopUpMessage("Keyword already into the list!", 10, kPopUpNotice);
            refused.push_back(answer);
            continue;
        }
        list.AddItem(answer);
        added = true;
    }
    if (!added) return refused;
    if (instr) {
        save_KeywordsInstr();
        ButtonPlus_AllInstr();
        KeywordMemoryInstr_ = memory_From(list);  // the filters see the new entries at once
    } else {
        save_KeywordsSeparated();
        ButtonPlus_AllSeparated();
        KeywordMemorySeparated_ = memory_From(list);
    }
    return refused;
}

void frmAddIn::Command_KeywordAdd_Instr() {
    add_Keyword(true);
}
void frmAddIn::Command_KeywordAdd_Sepatated() {
    add_Keyword(false);
}

void frmAddIn::delete_Keywords(bool instr) {
    ListBox& list = instr ? List_KeywordsToExclude_Instr : List_KeywordsToExclude_Separated;
    std::vector<KeywordEntry>& memory = instr ? KeywordMemoryInstr_ : KeywordMemorySeparated_;
    memory.clear();
    for (const ListItem& row : list.items)
        if (!row.Selected) memory.push_back({lower_Case(trim_Blanks(row.Text)), true});
    show_Keywords();
    // Saved even when no row is left: Number = 0, so the deleted entries do
    // not come back at the next load.
    if (instr)
        save_KeywordsInstr();
    else
        save_KeywordsSeparated();
    check_All(list, true);
}

void frmAddIn::Command_KeywordDelete_Instr() {
    delete_Keywords(true);
}
void frmAddIn::Command_KeywordDelete_Separated() {
    delete_Keywords(false);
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
