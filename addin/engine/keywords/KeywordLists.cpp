#include "engine/keywords/KeywordLists.h"

#include <QJ_Language/Codepage.h>
#include <QJ_Language/Error.h>
#include <QJ_Language/Profile.h>

#include <optional>
#include <unordered_set>

#include "engine/keywords/DefaultKeywords.h"
#include "qj/HashTable.h"

namespace QJ_Language_AddIn {
using QJ_Language::lower_Case;
using QJ_Language::trim_Blanks;

namespace {

// What the person is told of a list whose Number is larger than the list:
// the entries that are there are used, and a missing one is never taken for
// an empty keyword (which would exclude every line). nullopt when whole.
std::optional<std::string> missing_KeywordsWarning(const std::string& config, const char* section,
                                                   const QJ_Language::KeywordList& list) {
    if (list.missing <= 0) return std::nullopt;
    const std::string number = std::to_string(list.number);
    return config + ": [" + section + "] Number=" + number + " but keys 1 to " + number + " hold " +
           std::to_string(list.entries.size()) + " entries; the " + std::to_string(list.missing) +
           " missing are left out";
}

// Neither list was ever written (nor emptied on purpose, which says
// Number=0): both get the defaults.
bool keyword_ListsUnwritten(const std::string& config, QJ_Language::Ini& ini) {
    const auto never_Written = [&](const char* section) {
        return trim_Blanks(QJ_Language::read_Parameter(config, section, QJ_Language::kKeywordsNumberKey)) !=
               "0";
    };
    return ini.get_KeywordsNumberInstr(config) == 0 && ini.get_KeywordsNumberSeparated(config) == 0 &&
           never_Written(kKeywordsInstrSection) && never_Written(kKeywordsSeparatedSection);
}

// The profile routines raise for a file they cannot use at all: that is the
// failure of the step, as a value.
template <typename F>
QJ_Language::Status guarded(F&& step) {
    try {
        step();
        return QJ_Language::Ok{};
    } catch (const QJ_Language::Error& e) {
        return QJ_Language::fail(QJ_Language::Category::Io, e.what());
    }
}

}  // namespace

const char* section_Of(KeywordKind kind) {
    return kind == KeywordKind::Instr ? kKeywordsInstrSection : kKeywordsSeparatedSection;
}

const std::vector<std::string>& default_Keywords(KeywordKind kind) {
    return kind == KeywordKind::Instr ? default_KeywordsInstr() : default_KeywordsSeparated();
}

bool KeywordLists::unwritten() {
    return keyword_ListsUnwritten(config_, ini_);
}

QJ_Language::Status KeywordLists::load(const Warn& warn) {
    // Defaults that could not be written are told; the lists are read all the same.
    (void)guarded([&] {
        if (!unwritten()) return;
        for (const KeywordKind kind : {KeywordKind::Instr, KeywordKind::Separated})
            if (const QJ_Language::Status s = save(kind, default_Keywords(kind));
                !s && !s.error().message.empty())
                warn(s.error().message);
    });
    QJ_Language::Status status = read(KeywordKind::Instr, warn);
    if (!status) return status;
    return read(KeywordKind::Separated, warn);
}

QJ_Language::Status KeywordLists::read(KeywordKind kind, const Warn& warn) {
    list(kind).clear();
    return guarded([&] {
        const QJ_Language::KeywordList saved = kind == KeywordKind::Instr
                                                   ? ini_.get_KeywordsInstr(config_)
                                                   : ini_.get_KeywordsSeparated(config_);
        if (const auto warning = missing_KeywordsWarning(config_, section_Of(kind), saved)) warn(*warning);
        std::vector<std::string>& words = list(kind);
        words.reserve(saved.entries.size());
        for (const std::string& entry : saved.entries) words.push_back(lower_Case(trim_Blanks(entry)));
    });
}

std::vector<KeywordEntry> KeywordLists::entries(KeywordKind kind) const {
    std::vector<KeywordEntry> memory;
    memory.reserve(words(kind).size());
    for (const std::string& word : words(kind)) memory.push_back({lower_Case(trim_Blanks(word)), true});
    return memory;
}

QJ_Language::Status KeywordLists::save(KeywordKind kind, std::vector<std::string> words) {
    std::vector<std::string> trimmed;
    trimmed.reserve(words.size());
    for (const std::string& word : words) trimmed.push_back(trim_Blanks(word));
    list(kind) = std::move(words);
    // The whole list with one save of the file: Number and every word.
    const char* section = section_Of(kind);
    const QJ_Language::KeyValues values = QJ_Language::keyword_ListValues(trimmed);
    bool saved = false;
    (void)guarded(
        [&] { saved = QJ_Language::write_Parameters(config_, section, values) != QJ_Language::False; });
    if (saved) return QJ_Language::Ok{};
    // A list that could not be saved would come back as it was at the next
    // load: the person is told instead of the change passing for done. A
    // blank file name has had its message box already.
    if (!QJ_Language::check_Parameters(config_, section, QJ_Language::kKeywordsNumberKey).empty())
        return QJ_Language::fail(QJ_Language::Category::Usage, std::string());
    const std::string why = QJ_Language::profile_LastWriteError();
    return QJ_Language::fail(QJ_Language::Category::Io,
                             "Keyword list not saved: " + (why.empty() ? config_ : why));
}

QJ_Language::Status KeywordLists::add(KeywordKind kind, const std::vector<std::string>& words,
                                      std::vector<std::string>& refused) {
    // The saved list is read once: asking config.ini for each word, and
    // saving after each, would grow with words x entries.
    std::unordered_set<std::string, qj::TextHash, qj::SameText> present;
    QJ_Language::Status read_saved = guarded([&] {
        const QJ_Language::KeywordList saved = kind == KeywordKind::Instr
                                                   ? ini_.get_KeywordsInstr(config_)
                                                   : ini_.get_KeywordsSeparated(config_);
        for (const std::string& entry : saved.entries) present.insert(lower_Case(entry));
    });
    if (!read_saved) return read_saved;
    std::vector<std::string> grown = list(kind);
    for (const std::string& word : words) {
        std::string answer = trim_Blanks(word);
        if (answer.empty()) continue;
        if (!present.insert(lower_Case(answer)).second) {
            refused.push_back(std::move(answer));
            continue;
        }
        grown.push_back(std::move(answer));
    }
    if (grown.size() == list(kind).size()) return QJ_Language::Ok{};
    return save(kind, std::move(grown));
}

QJ_Language::Status KeywordLists::remove(KeywordKind kind, const std::vector<std::size_t>& rows) {
    const std::unordered_set<std::size_t> doomed(rows.begin(), rows.end());
    std::vector<std::string> kept;
    const std::vector<std::string>& now = list(kind);
    for (std::size_t i = 0; i < now.size(); ++i)
        if (!doomed.count(i)) kept.push_back(lower_Case(trim_Blanks(now[i])));
    return save(kind, std::move(kept));
}

QJ_Language::Status KeywordLists::defaults(KeywordKind kind) {
    return save(kind, default_Keywords(kind));
}

}  // namespace QJ_Language_AddIn
