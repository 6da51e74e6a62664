#pragma once
// config.ini's two keyword lists as the Exclude tab and `qjlang keywords`
// edit them: read (with the defaults for lists never written), saved whole,
// added to, deleted from and put back to the defaults. Each change saves
// the list once and says whether it reached the file; the window keeps its
// rows' check marks and the filters' memory, this keeps the words.
#include <QJ_Language/Failure.h>
#include <QJ_Language/Ini.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/keywords/KeywordMatcher.h"

namespace QJ_Language_AddIn {

enum class KeywordKind { Instr, Separated };

class KeywordLists {
public:
    // Hears what the person is told without the change failing: a list
    // whose Number is larger than its keys, defaults that were not written.
    using Warn = std::function<void(const std::string&)>;

    explicit KeywordLists(std::string config) : config_(std::move(config)) {}

    // Lists never written (nor emptied on purpose, which says Number=0) get
    // the defaults; then both are read. Fails when config.ini could not be read.
    QJ_Language::Status load(const Warn& warn);
    // Neither list was ever written (nor emptied on purpose).
    [[nodiscard]] bool unwritten();
    // One list read again, its entries trimmed and lower-cased.
    QJ_Language::Status read(KeywordKind kind, const Warn& warn);

    // The rows of a list in order, as the window shows them and a save writes them.
    [[nodiscard]] const std::vector<std::string>& words(KeywordKind kind) const {
        return kind == KeywordKind::Instr ? instr_ : separated_;
    }
    // The same as the filters take them: trimmed, lower-cased, checked.
    [[nodiscard]] std::vector<KeywordEntry> entries(KeywordKind kind) const;

    // The rows as a window now shows them, where it changed them in place;
    // nothing is saved.
    void assign(KeywordKind kind, std::vector<std::string> words) { list(kind) = std::move(words); }
    // The list becomes `words`, saved whole: Number and every word, trimmed.
    // A failure with no message was told already (a blank file name has its
    // message box from the profile routines).
    QJ_Language::Status save(KeywordKind kind, std::vector<std::string> words);
    // Appends the words (trimmed, blanks dropped) that the saved list lacks
    // in any letter case, and saves once when any was added; the others are
    // handed back in `refused`.
    QJ_Language::Status add(KeywordKind kind, const std::vector<std::string>& words,
                            std::vector<std::string>& refused);
    // Drops the rows at `rows` (indexes into words()); the rows left are
    // kept trimmed and lower-cased, and saved even when none is left (Number
    // = 0, so the deleted entries do not come back with the defaults).
    QJ_Language::Status remove(KeywordKind kind, const std::vector<std::size_t>& rows);
    // The default entries, saved.
    QJ_Language::Status defaults(KeywordKind kind);

    [[nodiscard]] const std::string& config() const { return config_; }

private:
    std::vector<std::string>& list(KeywordKind kind) {
        return kind == KeywordKind::Instr ? instr_ : separated_;
    }

    std::string config_;
    QJ_Language::Ini ini_;
    std::vector<std::string> instr_;
    std::vector<std::string> separated_;
};

[[nodiscard]] const char* section_Of(KeywordKind kind);
[[nodiscard]] const std::vector<std::string>& default_Keywords(KeywordKind kind);

}  // namespace QJ_Language_AddIn
