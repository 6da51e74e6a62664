// The keyword lists: config.ini sections, list boxes, memory arrays, the
// editing commands and the two filters.
#include "engine/KeywordLists.h"

#include <QJ_Language/Codepage.h>
#include <QJ_Language/Profile.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/SkipErrors.h"
#include "engine/frmAddIn.h"

namespace QJ_Language_AddIn {
using QJ_Language::lower_Case;
using QJ_Language::trim_Blanks;

// Built once, on the first call, and returned by reference. set_DefaultKeywordsInstr copies these
// words into the list box; they are lowered only when memory_From builds the memory array from the
// rows.
const std::vector<std::string>& default_KeywordsInstr() {
    static const std::vector<std::string> list = {".SoftwareName",
                                                  ".SoftwareDescription",
                                                  ".SoftwareVersion",
                                                  ".LicenseFileName",
                                                  "TypeName",
                                                  "SaveSetting",
                                                  "GetSetting",
                                                  ".ReadValue",
                                                  ".WriteValue",
                                                  "Private Const",
                                                  ".Key",
                                                  ".FileName",
                                                  ".LoadSkin",
                                                  ".skn",
                                                  ".Bars.Item",
                                                  "hwnd",
                                                  "ByVal",
                                                  "user32",
                                                  "FindWindowA",
                                                  "SetWindowLongA",
                                                  "sndPlaySoundA",
                                                  "SendMessageA",
                                                  "kernel32.dll",
                                                  "comdlg32.dll",
                                                  ".dll",
                                                  "SQL Server",
                                                  "Microsoft Access Driver",
                                                  "vbAPINull",
                                                  ":\\",
                                                  "True",
                                                  "ftp://",
                                                  "mailto:",
                                                  "False",
                                                  "Format(",
                                                  "Dir",
                                                  "Instr",
                                                  "ReadValue",
                                                  "WriteValue",
                                                  "Sections",
                                                  "Controls",
                                                  "Source",
                                                  "Execute",
                                                  "Open",
                                                  "Recordset",
                                                  "Err.",
                                                  "Record",
                                                  "CreateObject",
                                                  "Replace",
                                                  "DSN",
                                                  "pwd",
                                                  "Password",
                                                  "ODBC",
                                                  "Provider",
                                                  "IsNull",
                                                  "PageHeader",
                                                  "www",
                                                  "http",
                                                  "//",
                                                  "Detail",
                                                  "Left",
                                                  "Right",
                                                  "\\",
                                                  "Tool.Name",
                                                  ".Bands",
                                                  "PropBag.",
                                                  "PropertyChanged",
                                                  "{TAB}"};
    return list;
}

// An "&" joins words that must all be whole blank-separated words of the line; an entry without
// "&" is a single word.
const std::vector<std::string>& default_KeywordsSeparated() {
    static const std::vector<std::string> list = {"|&*",
                                                  "Sub&Private",
                                                  "Sub&Public",
                                                  "Sub&Friend",
                                                  "Function&Private",
                                                  "Function&Public",
                                                  "Function&Friend",
                                                  "AS&,",
                                                  "DROP&TABLE",
                                                  "SERVER&=",
                                                  "UID&=",
                                                  "PWD&=",
                                                  "DESCRIPTION&=",
                                                  "DATABASENAME&=",
                                                  "And&=",
                                                  "Or&=",
                                                  "And&%",
                                                  "Or&%",
                                                  "And&Like",
                                                  "Or&=Like",
                                                  "Like&%",
                                                  "Like&=",
                                                  "Select&As",
                                                  "Select&And",
                                                  "Select&Or",
                                                  "Select&From",
                                                  "Select&Where",
                                                  "Group&By",
                                                  "Where&=",
                                                  "Where&>",
                                                  "Where&<",
                                                  "Having",
                                                  "Call",
                                                  "Select",
                                                  "Delete",
                                                  "From",
                                                  "Insert",
                                                  "Values",
                                                  "Order",
                                                  "Append",
                                                  "Fields",
                                                  "Sort",
                                                  "Distinct",
                                                  "Const",
                                                  "Private",
                                                  "Public",
                                                  "Dim",
                                                  "Union",
                                                  "Where",
                                                  "Like",
                                                  "Group",
                                                  "Top",
                                                  "Join",
                                                  "Inner",
                                                  "Lib",
                                                  "App.Path",
                                                  "Declare",
                                                  "Case",
                                                  "Case&=",
                                                  "Case&Is",
                                                  "Or&%"};
    return list;
}

// Splits at each single blank, so two blanks in a row give an empty word: "a  b" gives "a", "",
// "b", and an empty input gives one empty word. The views point into `lowered`, which must outlive
// the result.
std::vector<std::string_view> split_Words(std::string_view lowered) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = lowered.find(' ', start);
        words.push_back(lowered.substr(start, blank - start));
        if (blank == std::string_view::npos) return words;
        start = blank + 1;
    }
}

// Removes only one pair of quotes, and only when both ends are quotes; a lone "\"" is returned
// unchanged.
std::string_view strip_EnclosingQuotes(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

// True when every "&" part of the entry equals some whole word of the text, in any order, without
// regard to case. For example, "select&from" against "SELECT a FROM t" is true, and "select&where"
// is false. One word of the text may satisfy more than one part.
bool contains_AllWords(std::string_view text, std::string_view entry) {
    const std::string lowered = lower_Case(strip_EnclosingQuotes(text));
    const std::vector<std::string_view> words = split_Words(lowered);
    const std::string parts = lower_Case(entry);
    std::size_t start = 0;
    for (;;) {
        const std::size_t amp = parts.find('&', start);
        const std::string_view part = std::string_view(parts).substr(start, amp - start);
        bool found = false;
        for (std::string_view word : words)
            if (word == part) {
                found = true;
                break;
            }
        if (!found) return false;
        if (amp == std::string::npos) return true;
        start = amp + 1;
    }
}

// --- loading, showing, saving ----------------------------------------------------

namespace {

// Entries read from config.ini are trimmed, lowered and marked checked.
std::vector<KeywordEntry> memory_Of(const QJ_Language::KeywordList& list) {
    std::vector<KeywordEntry> entries;
    entries.reserve(list.entries.size());
    for (const std::string& entry : list.entries) entries.push_back({lower_Case(trim_Blanks(entry)), true});
    return entries;
}

// The whole list with one save of the file: Number and every row. False
// when the file was not written.
bool write_Section(const std::string& file, const char* section, const ListBox& list) {
    // Rows are written trimmed, but not lowered, in the order the list box holds them.
    std::vector<std::string> words;
    words.reserve(list.ListCount());
    for (std::size_t i = 0; i < list.ListCount(); ++i) words.push_back(trim_Blanks(list.items[i].Text));
    const QJ_Language::KeyValues values = QJ_Language::keyword_ListValues(words);
    bool saved = false;
    // saved stays false unless write_Parameters ran and returned something other than False.
    skip_Errors([&] { saved = QJ_Language::write_Parameters(file, section, values) != QJ_Language::False; });
    return saved;
}

// The list box shows the memory's lowered words, not the case they were typed in. The rows' ticks
// are not set from Checked here; show_Keywords ticks every row afterwards.
void fill_List(ListBox& list, const std::vector<KeywordEntry>& memory) {
    list.Clear();
    for (const KeywordEntry& entry : memory) list.AddItem(entry.Keyword);
}

// The memory array as the rows of its list box now stand.
std::vector<KeywordEntry> memory_From(const ListBox& list) {
    // Each entry's Checked flag is copied from its row's selection, so an unticked row stays in
    // memory but unchecked.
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
    // The section is read from ConfigFileName_ on each load; nothing read earlier is reused.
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
    // For example, Number=5 with only keys 1 to 3 present reports 3 entries and 2 missing; a
    // missing count of 0 or less says nothing.
    if (list.missing <= 0) return;
    const std::string number = std::to_string(list.number);
    ShowPopUpMessage(ConfigFileName_ + ": [" + section + "] Number=" + number + " but keys 1 to " + number +
                         " hold " + std::to_string(list.entries.size()) + " entries; the " +
                         std::to_string(list.missing) + " missing are left out",
                     10, kPopUpWarning);
}

// Both list boxes are rebuilt from memory and then every row is ticked. The memory's Checked flags
// are not shown; sync_KeywordChecks copies the ticks back into memory.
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
    // On success this returns quietly. On failure the message uses profile_LastWriteError, or the
    // file name when that error text is empty.
    if (write_Section(ConfigFileName_, section, list)) return;
    // A blank file name has had its message box already.
    if (!QJ_Language::check_Parameters(ConfigFileName_, section, QJ_Language::kKeywordsNumberKey).empty())
        return;
    const std::string why = QJ_Language::profile_LastWriteError();
    ShowPopUpMessage("Keyword list not saved: " + (why.empty() ? ConfigFileName_ : why), 10, kPopUpWarning);
}

void frmAddIn::set_DefaultKeywords() {
    set_DefaultKeywordsInstr();
    set_DefaultKeywordsSeparated();
}

void frmAddIn::set_DefaultKeywordsInstr() {
    // Replaces the rows with the defaults and saves them; the memory array is left as it was, and
    // the Command_Keyword_Defaults_ handlers rebuild it afterwards.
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
        // The keys are views into memory's strings, so memory must not change while the map is in
        // use.
        std::unordered_map<std::string_view, std::size_t, qj::TextHash, qj::SameText> first;
        // Walking backwards means the lowest index is written last, so a word that appears twice
        // in memory maps to its first entry. Later duplicates keep their flag.
        for (std::size_t i = memory.size(); i-- > 0;) first[memory[i].Keyword] = i;
        for (const ListItem& row : list.items) {
            // Rows whose word is not in memory are ignored; if two rows hold the same word, the
            // later row's selection wins.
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
        // Lets the window handle its pending messages after each row, which keeps a long list
        // responsive.
        port_.DoEvents();
    }
    // The current row goes back to the first row, or -1 when the list is empty.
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
    // The answer is added as a single word, so an empty or blank answer adds nothing and refuses
    // nothing.
    add_Keywords(instr, {port_.input_Box("Type now the new keyword", "New keyword", "")});
}

std::vector<std::string> frmAddIn::add_Keywords(bool instr, const std::vector<std::string>& words) {
    // The saved list is read once: asking config.ini for each word, and
    // saving after each, would grow with words x entries.
    const QJ_Language::KeywordList saved =
        instr ? Ini_.get_KeywordsInstr(ConfigFileName_) : Ini_.get_KeywordsSeparated(ConfigFileName_);
    // Duplicates are checked without regard to case, against the saved section and against words
    // added earlier in the same call: ["Dim", "dim"] adds "Dim" and refuses "dim" with a notice.
    std::unordered_set<std::string, qj::TextHash, qj::SameText> present;
    for (const std::string& entry : saved.entries) present.insert(lower_Case(entry));
    ListBox& list = instr ? List_KeywordsToExclude_Instr : List_KeywordsToExclude_Separated;
    std::vector<std::string> refused;
    bool added = false;
    for (const std::string& word : words) {
        const std::string answer = trim_Blanks(word);
        // Blank words are skipped silently: they are neither added nor returned as refused.
        if (answer.empty()) continue;
        if (!present.insert(lower_Case(answer)).second) {
            ShowPopUpMessage("Keyword already into the list!", 10, kPopUpNotice);
            refused.push_back(answer);
            continue;
        }
        list.AddItem(answer);
        added = true;
    }
    // When nothing was added, there is no save and the memory array stays as it was.
    if (!added) return refused;
    // Save first, then tick every row, then rebuild memory from the list, so each entry, old and
    // new, is checked in memory.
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
    // Memory keeps only the unselected rows, trimmed and lowered. For example, rows "Dim"
    // (selected) and "Top" leave memory ["top"].
    memory.clear();
    for (const ListItem& row : list.items)
        if (!row.Selected) memory.push_back({lower_Case(trim_Blanks(row.Text)), true});
    // Refills both lists from memory, so the deleted rows disappear and every row is ticked. The
    // save that follows writes the list box as now shown: Number=1 with "top" in the example
    // above.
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

// The defaults go into the list and are saved, every row is ticked, and then memory is rebuilt
// from the list, so every default enters memory checked.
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

KeywordMatcher::KeywordMatcher(const std::vector<KeywordEntry>& instr,
                               const std::vector<KeywordEntry>& separated) {
    // Only checked entries are kept, in list order, so a lower index means a higher priority in
    // instr().
    for (const KeywordEntry& entry : instr)
        if (entry.Checked) instr_.push_back(entry.Keyword);
    for (std::size_t i = 0; i < instr_.size(); ++i) {
        const std::string& k = instr_[i];
        // An empty keyword is found in every line. The first one's index is kept in instr_empty_
        // (while that still holds SIZE_MAX) and is left out of the byte tables.
        if (k.empty()) {
            if (instr_empty_ == SIZE_MAX) instr_empty_ = i;
            continue;
        }
        // Indexes are listed by first byte in ascending order. instr_single_ marks bytes that are
        // a whole keyword on their own, and instr_pairs_ marks the first two bytes of longer ones,
        // so instr() can skip any position whose bytes begin no keyword.
        const auto first = static_cast<unsigned char>(k[0]);
        instr_by_first_[first].push_back(i);
        if (k.size() == 1)
            instr_single_.set(first);
        else
            instr_pairs_.set(pair_Of(first, static_cast<unsigned char>(k[1])));
    }
    // Ids first, views into words_ after: the vector no longer moves then.
    std::unordered_map<std::string, int, qj::TextHash, qj::SameText> ids;
    // Each distinct word, without regard to case, gets one id and is stored once in words_; a
    // repeated word gets its earlier id back.
    const auto id_Of = [&](std::string_view word) {
        const auto [it, added] = ids.emplace(std::string(word), static_cast<int>(words_.size()));
        if (added) words_.emplace_back(word);
        return it->second;
    };
    for (const KeywordEntry& entry : separated) {
        if (!entry.Checked) continue;
        Entry e;
        e.keyword = entry.Keyword;
        // An entry without "&" is one word. Otherwise it is cut at each "&": "select&from" gives
        // the ids of "select" and "from", and a trailing "&" as in "a&" adds an empty part.
        e.all = entry.Keyword.find('&') != std::string::npos;
        if (!e.all) {
            e.parts.push_back(id_Of(entry.Keyword));
        } else {
            std::size_t start = 0;
            for (;;) {
                const std::size_t amp = entry.Keyword.find('&', start);
                e.parts.push_back(id_Of(std::string_view(entry.Keyword).substr(start, amp - start)));
                if (amp == std::string::npos) break;
                start = amp + 1;
            }
        }
        separated_.push_back(std::move(e));
    }
    // word_ends_ holds each word's first and last byte, and word_min_ and word_max_ bound the word
    // lengths; mark_Words uses these to skip line words that cannot be a keyword word before it
    // does the hash lookup.
    for (std::size_t i = 0; i < words_.size(); ++i) {
        word_id_.emplace(words_[i], static_cast<int>(i));
        const std::string& w = words_[i];
        if (!w.empty())
            word_ends_.set(
                pair_Of(static_cast<unsigned char>(w.front()), static_cast<unsigned char>(w.back())));
        word_min_ = std::min(word_min_, words_[i].size());
        word_max_ = std::max(word_max_, words_[i].size());
    }
    // One flag per word, all zero between calls; separated() resets only the flags it set.
    present_.assign(words_.size(), 0);
    present_inner_.assign(words_.size(), 0);
}

const std::string* KeywordMatcher::instr(std::string_view lowered) const {
    // The first entry of the list that the line contains, whatever its place
    // in the line: the smallest entry number found anywhere.
    std::size_t best = instr_empty_;
    const std::size_t n = lowered.size();
    // The scan stops as soon as best is 0, because no entry can come earlier. For example, with
    // instr_ ["sub", "b"] and the line "a b sub", the 'b' at position 2 gives best=1, then "sub"
    // at position 4 gives best=0, so "sub" is returned even though "b" comes first in the line.
    for (std::size_t p = 0; p < n && best != 0; ++p) {
        const auto first = static_cast<unsigned char>(lowered[p]);
        if (!instr_single_.test(first) &&
            (p + 1 == n || !instr_pairs_.test(pair_Of(first, static_cast<unsigned char>(lowered[p + 1])))))
            continue;
        // The indexes are ascending, so once i reaches best, no later entry here can improve on
        // it.
        for (const std::size_t i : instr_by_first_[first]) {
            if (i >= best) break;
            const std::string& keyword = instr_[i];
            // The length check comes first, so a keyword longer than the rest of the line is never
            // compared.
            if (lowered.size() - p >= keyword.size() && lowered.compare(p, keyword.size(), keyword) == 0) {
                best = i;
                break;
            }
        }
    }
    // When an empty keyword is present, best starts at its index, so every line, even an empty
    // one, matches at least that entry.
    return best == SIZE_MAX ? nullptr : &instr_[best];
}

void KeywordMatcher::mark_Words(std::string_view text, std::vector<char>& present,
                                std::vector<int>& touched) {
    // Splits the same way split_Words does; each keyword word found is flagged once, and its id is
    // recorded in touched so it can be reset later.
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = text.find(' ', start);
        const std::string_view word = text.substr(start, blank - start);
        const bool candidate =
            word.size() >= word_min_ && word.size() <= word_max_ &&
            // An empty word passes the length test only when a keyword word is empty.
            (word.empty() || word_ends_.test(pair_Of(static_cast<unsigned char>(word.front()),
                                                     static_cast<unsigned char>(word.back()))));
        if (candidate) {
            const auto it = word_id_.find(word);
            if (it != word_id_.end() && !present[static_cast<std::size_t>(it->second)]) {
                present[static_cast<std::size_t>(it->second)] = 1;
                touched.push_back(it->second);
            }
        }
        if (blank == std::string_view::npos) return;
        start = blank + 1;
    }
}

const std::string* KeywordMatcher::separated(std::string_view lowered) {
    // With no checked separated entries, nothing is scanned.
    if (separated_.empty()) return nullptr;
    if (lowered.size() == 1 && lowered.front() == '"') return nullptr;  // nothing left to split
    const std::string_view words = strip_EnclosingQuotes(lowered);
    // "&" entries are tested only when the once-stripped line has a blank, so a line of a single
    // word can match only single-word entries.
    const bool has_Blank = words.find(' ') != std::string_view::npos;
    // The "&" test drops enclosing quotes once more (contains_AllWords).
    const std::string_view inner = strip_EnclosingQuotes(words);
    mark_Words(words, present_, touched_);
    // same holds when no second pair of quotes was removed. In that case the "&" entries read
    // present_, while single-word entries always read present_.
    const bool same = inner.size() == words.size();
    if (!same && has_Blank) mark_Words(inner, present_inner_, touched_inner_);
    const std::vector<char>& all_present = same ? present_ : present_inner_;
    // This early return leaves every flag at zero, so there is nothing to reset.
    if (touched_.empty() && touched_inner_.empty()) return nullptr;  // no keyword word in the line

    const std::string* found = nullptr;
    // Entries are tried in list order and the first match wins: with ["select&from", "select"] and
    // the line "select a from t", "select&from" is returned.
    for (const Entry& e : separated_) {
        bool match = false;
        if (!e.all) {
            match = present_[static_cast<std::size_t>(e.parts[0])] != 0;
        } else if (has_Blank) {
            match = true;
            for (int part : e.parts)
                if (!all_present[static_cast<std::size_t>(part)]) {
                    match = false;
                    break;
                }
        }
        if (match) {
            found = &e.keyword;
            break;
        }
    }
    // Only the flags this call set are cleared, so the next call starts from all zeros without
    // clearing the whole arrays; `found` points into separated_, not into these buffers.
    for (int id : touched_) present_[static_cast<std::size_t>(id)] = 0;
    for (int id : touched_inner_) present_inner_[static_cast<std::size_t>(id)] = 0;
    touched_.clear();
    touched_inner_.clear();
    return found;
}

KeywordMatcher& frmAddIn::keyword_Matcher() {
    // Built again only when the lists changed (a run asks once per component).
    if (!matcher_ || matcher_instr_ != KeywordMemoryInstr_ || matcher_separated_ != KeywordMemorySeparated_) {
        matcher_instr_ = KeywordMemoryInstr_;
        matcher_separated_ = KeywordMemorySeparated_;
        // The copies kept in matcher_instr_ and matcher_separated_ let a later change in memory be
        // noticed, including a Checked flag that only flipped.
        matcher_.emplace(matcher_instr_, matcher_separated_);
    }
    return *matcher_;
}

void frmAddIn::log_Excluded(VBComponent& component, long lineNumber, std::string_view line,
                            const std::string& keyword) {
    add_Log_Of(
        [&] {
            // For example, the line is "Proj.Form1.line(12): Dim x ignored because contains
            // "dim""; the project and component names are each read through skip_Errors.
            std::string text;
            skip_Errors([&] { text = active_Project().Name(); });
            text += '.';
            skip_Errors([&] { text += component.Name(); });
            text += ".line(" + std::to_string(lineNumber) + "): ";
            text += line;
            text += " ignored because contains \"";
            text += keyword;
            text += '"';
            return text;
        },
        2);
}

bool frmAddIn::exclude_Instr(std::string_view line, VBComponent& component, long lineNumber) {
    // The line is lowered before matching, so the reported keyword is the lowered list entry while
    // the log shows the line as it was.
    const std::string* keyword = keyword_Matcher().instr(lower_Case(line));
    if (!keyword) return false;
    log_Excluded(component, lineNumber, line, *keyword);
    return true;
}

bool frmAddIn::exclude_Separated(std::string_view line, VBComponent& component, long lineNumber) {
    // Matches on the lowered line; the separated matcher may strip enclosing quotes from it before
    // splitting it into words.
    const std::string* keyword = keyword_Matcher().separated(lower_Case(line));
    if (!keyword) return false;
    log_Excluded(component, lineNumber, line, *keyword);
    return true;
}

}  // namespace QJ_Language_AddIn
