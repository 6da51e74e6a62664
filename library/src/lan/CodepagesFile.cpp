// The side file of a language file's code pages: NAME.lan.codepages.
#include "QJ_Language/CodepagesFile.h"

#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "QJ_Language/Codepage.h"
#include "lan/FileCodepages.h"
#include "qj/FileIO.h"
#include "qj/PathText.h"
#include "qj/TabFields.h"
#include "text/Utf8.h"

namespace QJ_Language {

namespace {

// The first line of every side file is this word, a TAB, then the version.
constexpr std::string_view kMagic = "QJ_CODEPAGES";
constexpr std::string_view kVersion = "1";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// One line per language. A line holds the longest name a language file can
// (65535 bytes of a code page, at most three bytes of UTF-8 each); beyond
// these a file is no side file, and the writer refuses rather than write
// one its readers would refuse.
constexpr std::uint64_t kReadLimit = std::uint64_t{64} << 20;
constexpr std::size_t kLineLimit = std::size_t{256} << 10;

// Every parse error is Malformed and carries the line on which it was found.
Failure line_Failure(const std::string& file, std::uint32_t line, std::string message) {
    Failure f = fail(Category::Malformed, std::move(message), file);
    f.line = line;
    return f;
}

bool is_Utf8(std::string_view text) {
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        // A malformed sequence reads as U+FFFD for one byte; U+FFFD itself takes three.
        if (next_CodePoint(text, i) == 0xFFFD && text.substr(at, 3) != kReplacement) return false;
    }
    return true;
}

}  // namespace

// "app.lan" gives "app.lan.codepages".
std::string codepages_FileName(std::string_view language_file) {
    return std::string(language_file) + ".codepages";
}

// One header line, then one line per entry whose page is set; entries without a page are left out,
// e.g. an empty list gives just "QJ_CODEPAGES\t1\n".
std::string format_CodepagesFile(const SavedCodepages& entries) {
    std::string out;
    ((out += kMagic) += '\t') += kVersion;
    out += '\n';
    for (const auto& [language, page] : entries) {
        if (!page) continue;
        qj::append_TabField(out, language);
        (out += '\t') += page->name();
        out += '\n';
    }
    return out;
}

Result<SavedCodepages> parse_CodepagesFile(std::string_view bytes, const std::string& file_name) {
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    SavedCodepages entries;
    // Remembers the line of each key's first appearance so that a repeat can name it.
    std::unordered_map<std::string, std::uint32_t> seen;  // language key -> its line
    qj::TabLines lines(bytes);
    std::string_view line;
    while (lines.next(line)) {
        const std::uint32_t number = lines.number();
        // Length is checked first, so an oversized line is never scanned for UTF-8.
        if (line.size() > kLineLimit)
            return line_Failure(file_name, number,
                                "the line is longer than " + std::to_string(kLineLimit) + " bytes");
        if (!is_Utf8(line)) return line_Failure(file_name, number, "the line is not UTF-8 text");
        const std::size_t tab = line.find('\t');
        if (number == 1) {
            if (tab == std::string_view::npos || line.substr(0, tab) != kMagic)
                return line_Failure(file_name, number, "not a side file of code pages (no QJ_CODEPAGES line)");
            // The version runs up to a second TAB or to the end of the line, so
            // "QJ_CODEPAGES\t1\tmore" is accepted as version 1.
            const std::string_view version = line.substr(tab + 1, line.find('\t', tab + 1) - (tab + 1));
            if (version != kVersion)
                return line_Failure(file_name, number,
                                    "version " + std::string(version) + " of the side file is not known here");
            continue;
        }
        // Blank lines after the header are skipped.
        if (line.empty()) continue;
        if (tab == std::string_view::npos)
            return line_Failure(file_name, number, "expected LANGUAGE<TAB>CODEPAGE");
        std::string language;
        if (!qj::read_TabField(line.substr(0, tab), language))
            return line_Failure(file_name, number, "the language name holds a backslash sequence not known here");
        // Names compared through language_Key: two names with the same key are the same language.
        const std::string key = lan::language_Key(language);
        if (key.empty()) return line_Failure(file_name, number, "no language name before the TAB");
        // A newer writer may add fields after the second: they are skipped.
        const std::string_view rest = line.substr(tab + 1);
        const std::string_view name = rest.substr(0, rest.find('\t'));
        const Codepage* page = Codepage::find(name);
        if (!page)
            return line_Failure(file_name, number,
                                "language " + language + ": code page \"" + std::string(name) +
                                    "\" is not known here");
        if (const auto [it, fresh] = seen.emplace(key, number); !fresh)
            return line_Failure(file_name, number,
                                "language " + language + " is named twice (first on line " +
                                    std::to_string(it->second) + ")");
        entries.emplace_back(std::move(language), page);
    }
    // Only a file with no line at all fails here; a header alone yields an empty list.
    if (lines.number() == 0) return line_Failure(file_name, 1, "the side file is empty");
    return entries;
}

Result<SavedCodepages> read_CodepagesFile(const std::string& language_file) {
    const std::string name = codepages_FileName(language_file);
    // A missing side file means no saved pages, not a failure.
    if (!qj::stamp_File(name).exists) return SavedCodepages{};
    auto bytes = qj::read_File(name, kReadLimit);
    if (!bytes) return std::move(bytes.error());
    return parse_CodepagesFile(bytes.value(), name);
}

Status load_SavedCodepages(const std::string& language_file, CodepageChoice& choice) {
    // Loads once: a choice that already holds saved pages keeps them, and on failure the choice is
    // left unchanged.
    if (choice.saved) return Ok{};
    auto saved = read_CodepagesFile(language_file);
    if (!saved) return std::move(saved.error());
    choice.saved = std::move(saved).value();
    return Ok{};
}

// One entry per distinct language key, taken from the first language carrying that key, and only
// where the chosen page differs from the built-in table's.
SavedCodepages recorded_Codepages(const ConfigurationFile& db, const CodepageChoice& choice) {
    SavedCodepages out;
    std::unordered_set<std::string> done;
    for (const Languages& language : db.Languages) {
        // A nameless language is named by no choice, and no line could name it.
        std::string key = lan::language_Key(language.Name);
        if (key.empty() || !done.insert(std::move(key)).second) continue;
        // The table's page is every reader's without the side file; any other
        // named page, even the default of this machine, is not (another
        // system's default differs).
        const Codepage* page = named_Codepage(language.Name, choice);
        if (page && page != table_Codepage(language.Name)) out.emplace_back(language.Name, page);
    }
    return out;
}

Status write_CodepagesFile(const std::string& language_file, const SavedCodepages& entries) {
    const std::string name = codepages_FileName(language_file);
    const bool exists = qj::stamp_File(name).exists;
    // An empty list means no side file: an existing one is removed, and an absent one needs
    // nothing.
    if (entries.empty()) {
        if (!exists) return Ok{};
        std::error_code error;
        std::filesystem::remove(qj::path_Of(name), error);
        if (error)
            return fail(Category::Io, "the side file of code pages could not be removed: " + error.message(), name);
        return Ok{};
    }
    const std::string bytes = format_CodepagesFile(entries);
    // The same limit the reader applies, so every written file can be read back.
    if (bytes.size() > kReadLimit)
        return fail(Category::TooLarge,
                    "the side file of code pages would be larger than " + std::to_string(kReadLimit >> 20) + " MiB",
                    name);
    // Identical content is not rewritten, leaving the file as it is; a failed read simply falls
    // through to writing.
    if (exists)
        if (auto held = qj::read_File(name, kReadLimit); held && held.value() == bytes) return Ok{};
    return qj::write_FileAtomic(name, bytes);
}

}  // namespace QJ_Language
