#pragma once
// The one road to language files (".lan"): reading a whole record, counting
// what a file holds without building the record, and writing a record as
// given or stamped and validated. Text is converted with the code pages the
// caller's options give (LanguageCodepages.h): each language's texts in its
// own, the rest in the file's default (the process default, Codepage::current(),
// when the options name none). A read or write by path takes the pages saved
// beside the file (NAME.lan.codepages, CodepagesFile.h) unless the options
// give them, and a write by path then brings that side file in line with the
// pages it wrote. A save that would write a character its code
// page lacks is refused, naming every such text, unless the choice is lossy.
// The options are an argument, never process state, so that two documents or
// two objects in one process each read and write with their own. Every failure (QJ_Language/Failure.h) has its
// category, names the file and, for a damaged file, gives the byte offset
// where reading stopped; nothing is returned then.
// A pipe handed to the process (standard input as /dev/stdin, a shell's
// `<(...)`) is read as a file is, within the same size limit.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "QJ_Language/Export.h"
#include "QJ_Language/Failure.h"
#include "QJ_Language/LanguageCodepages.h"
#include "QJ_Language/Records.h"

namespace QJ_Language {

class Database;

// How one read or write of a language file converts and checks.
struct LanguageFileOptions {
    // The file's default code page and each language's (and whether a
    // character a page lacks is written as "?").
    CodepageChoice codepages;
    // A read validates the record (validate_ConfigurationFile) before handing
    // it over; a save always validates.
    bool validate = false;

    LanguageFileOptions() = default;
    LanguageFileOptions(CodepageChoice pages, bool validate_read = false)  // NOLINT: pages are options
        : codepages(std::move(pages)), validate(validate_read) {}
};

// The largest language file that is read (far above any real one: a file of
// a million translations takes under 100 MB).
inline constexpr std::uint64_t kMaxLanguageFileBytes = std::uint64_t{1} << 30;

// The longest text a language file holds, in bytes of the code page: the
// writer refuses a longer one rather than cut it.
inline constexpr std::size_t kMaxLanguageFileTextBytes = 0xFFFF;
// The bytes `text` (UTF-8) takes in a language file, in the file's default code page.
QJ_LANGUAGE_EXPORT std::size_t language_FileTextBytes(std::string_view text,
                                                      const CodepageChoice& codepages = {});

// Reads the whole record (validated when the options ask); LanguageFileName
// becomes the path opened.
QJ_LANGUAGE_EXPORT Result<ConfigurationFile> read_LanguageFile(const std::string& path,
                                                               const LanguageFileOptions& options = {});
// The same, straight into an indexed database, which is replaced only when
// the whole file was read.
QJ_LANGUAGE_EXPORT Status read_LanguageFile(const std::string& path, Database& into,
                                            const LanguageFileOptions& options = {});

// What `qjlang stats` prints. `numbers` is the count of distinct index
// numbers; per language name (each name once, in the order of Languages)
// `translated` counts those numbers that have a non-empty text in it.
struct LanguageFileStats {
    std::size_t indexes = 0, languages = 0, translations = 0;
    std::size_t numbers = 0;
    struct Language {
        std::string Name;  // UTF-8
        std::size_t translated = 0;
    };
    std::vector<Language> per_language;
};

// Counts in one pass over the mapped file, with the same checks and failures
// as read_LanguageFile; memory stays linear in the file.
QJ_LANGUAGE_EXPORT Result<LanguageFileStats> count_LanguageFile(const std::string& path,
                                                                 const LanguageFileOptions& options = {});

// The stored bytes of one language's texts, for telling which code page they
// were written in when nobody says (a detector reads them; see
// qj_detection). Only texts holding a byte above 127 are kept, each followed
// by a line end, up to `limit` bytes per language: ASCII says nothing about a
// code page, and a sure guess needs far less than a whole language.
struct LanguageTextBytes {
    std::string Name;                // UTF-8, as read_LanguageFile gives it
    const Codepage* page = nullptr;  // what the options read it in
    std::string bytes;               // texts as they lie in the file
    std::size_t texts = 0;           // how many texts went into `bytes`
};

// One entry per language name (each once, in the order of Languages), with
// the same checks and failures as read_LanguageFile, in one pass over the
// file.
QJ_LANGUAGE_EXPORT Result<std::vector<LanguageTextBytes>> read_LanguageTextBytes(
    const std::string& path, const LanguageFileOptions& options = {}, std::size_t limit = std::size_t{256} << 10);

// Writes the record exactly as given. Refused, writing nothing, when a text
// is longer than 65535 bytes in the code page.
QJ_LANGUAGE_EXPORT Status write_LanguageFile(const std::string& path, const ConfigurationFile& db,
                                             const LanguageFileOptions& options = {});

// The same image to a stream the caller owns (standard output). Nothing
// reaches `out` when the record cannot be encoded; an Io failure when `out`
// fails.
QJ_LANGUAGE_EXPORT Status write_LanguageFile(std::ostream& out, const ConfigurationFile& db,
                                             const LanguageFileOptions& options = {});

// Stamps the record (UpdateDate = date, version = this library's), validates
// it in place, then writes it to db.LanguageFileName.
QJ_LANGUAGE_EXPORT Status save_LanguageFile(ConfigurationFile& db, double date,
                                            const LanguageFileOptions& options = {});
// The same, written to `out`.
QJ_LANGUAGE_EXPORT Status save_LanguageFile(ConfigurationFile& db, double date, std::ostream& out,
                                            const LanguageFileOptions& options = {});
// The same for an indexed database, which keeps its indexes (rebuilt only
// when validation changed the record).
QJ_LANGUAGE_EXPORT Status save_LanguageFile(Database& db, double date, const LanguageFileOptions& options = {});

}  // namespace QJ_Language
