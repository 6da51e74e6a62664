// Language files on disk: the whole-record read, the counting pass behind
// `qjlang stats`, and the two writes. Every client (Admin, Main, qjlang)
// comes through here.
#include "QJ_Language/LanguageFile.h"

#include <algorithm>
#include <ostream>
#include <unordered_map>

#include "QJ_Language/Codepage.h"
#include "QJ_Language/CodepagesFile.h"
#include "QJ_Language/Database.h"
#include "QJ_Language/Hooks.h"
#include "QJ_Language/LanguageCodepages.h"
#include "QJ_Language/Version.h"
#include "lan/LanFormat.h"
#include "lan/FileCodepages.h"
#include "qj/FileIO.h"
#include "qj/HashTable.h"

namespace QJ_Language {
namespace {

// The format's failures know offsets, not files.
Failure with_File(Failure f, const std::string& path) {
    f.file = path;
    return f;
}

// Hands a language file to `visitor` without building the record. Read in
// pieces, not mapped: a mapping of a file that another program cuts
// meanwhile would end the process at the first page past the new end.
Status scan_File(const std::string& path, lan::RecordVisitor& visitor) {
    auto file = qj::FileReader::open(path, kMaxLanguageFileBytes, nullptr, qj::HandedPipes::Read);
    if (!file) return std::move(file.error());
    qj::Status scanned = qj::Ok{};
    if (file->is_Pipe()) {
        // The scan in pieces needs the size up front, which a pipe tells only at its end.
        auto bytes = file->read_Rest();
        if (!bytes) return std::move(bytes.error());
        scanned = lan::scan(bytes.value(), visitor);
    } else {
        scanned = lan::scan([&file](char* into, std::size_t n) { return file->read(into, n); }, file->size(),
                            visitor);
    }
    // A file changed meanwhile is reported as such, before what its bytes seemed to hold.
    if (qj::Status same = file->finish(); !same) return std::move(same.error());
    if (!scanned) return with_File(std::move(scanned.error()), path);
    return Ok{};
}

// Counting needs no record: the scanner hands over each entry with its text
// still in the code page, where equal names are equal bytes (a name is
// always written in the one code page its language has), so only the
// language names are converted.
//
// Index numbers become dense numbers (by a table indexed by number when the
// numbers are dense enough, else a hash). Which (language, number) pairs
// were counted is kept in one bit table per listed language while those fit
// in a few bytes per translation, else in one hash set: memory stays linear
// in the file whatever the counts of languages and indexes.
class StatsCounter final : public lan::RecordVisitor {
public:
    LanguageFileStats stats;

    void header(std::string_view, double, std::string_view) override {}

    void begin_Array(lan::Array which, std::size_t count) override {
        switch (which) {
            case lan::Array::indexes:
                ids_.reserve(count);
                break;
            case lan::Array::Languages:
                number_Indexes();
                break;
            case lan::Array::Translations: {
                translated_.assign(names_.size(), 0);
                const std::uint64_t bits = std::uint64_t{names_.size()} * stats.numbers;
                bitmaps_ = bits <= std::uint64_t{64} * count + 65536;
                if (bitmaps_)
                    done_bits_.assign(names_.size(),
                                      std::vector<std::uint64_t>((stats.numbers + 63) / 64, 0));
                break;
            }
        }
    }

    void entry(lan::Array which, const lan::EntryView& e) override {
        if (which == lan::Array::indexes) {
            ++stats.indexes;
            ids_.push_back(e.iniID);
            return;
        }
        ++stats.languages;
        if (language_Of(e.Name) != kNone) return;
        const auto id = static_cast<std::uint32_t>(names_.size());
        names_.emplace_back(e.Name);
        bool added = false;
        std::uint32_t& slot = languages_.get(qj::hash_Bytes(e.Name), &added);
        if (added) slot = id;  // a name whose hash another has is found by language_Of's scan
    }

    void translation(const lan::TranslationView& t) override {
        ++stats.translations;
        if (t.value.empty()) return;
        // Translations usually come in runs of one language: look the name
        // up only when it changes.
        if (!has_last_ || t.Language.Name != last_name_) {
            has_last_ = true;
            last_name_ = t.Language.Name;
            language_ = language_Of(t.Language.Name);
        }
        if (language_ == kNone) return;
        const std::uint32_t number = number_Of(t.Object.iniID);
        if (number == kNone) return;
        if (bitmaps_) {
            std::uint64_t& word = done_bits_[language_][number / 64];
            const std::uint64_t bit = std::uint64_t{1} << (number % 64);
            if (word & bit) return;
            word |= bit;
        } else {
            bool added = false;
            done_pairs_.get((std::uint64_t{language_} << 32) | number, &added);
            if (!added) return;
        }
        ++translated_[language_];
    }

    // Each name read in its own code page, as the reader reads it.
    void finish(const CodepageChoice& choice) {
        translated_.resize(names_.size(), 0);
        lan::FileCodepages pages(choice);
        for (std::size_t i = 0; i < names_.size(); ++i)
            stats.per_language.push_back({pages.of_Stored(names_[i]).name, translated_[i]});
    }

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    // Gives each distinct index number a dense number, in order of first sight.
    void number_Indexes() {
        std::int64_t low = 0, high = -1;
        for (std::int32_t id : ids_) {
            low = std::min<std::int64_t>(low, id);
            high = std::max<std::int64_t>(high, id);
        }
        std::uint32_t numbers = 0;
        if (low >= 0 && static_cast<std::uint64_t>(high + 1) <= 4 * ids_.size() + 1024) {
            dense_.assign(static_cast<std::size_t>(high + 1), kNone);
            for (std::int32_t id : ids_) {
                std::uint32_t& n = dense_[static_cast<std::size_t>(id)];
                if (n == kNone) n = numbers++;
            }
        } else {
            sparse_.reserve(ids_.size());
            for (std::int32_t id : ids_) {
                bool added = false;
                std::uint32_t& n = sparse_.get(static_cast<std::uint32_t>(id), &added);
                if (added) n = numbers++;
            }
        }
        stats.numbers = numbers;
        ids_ = {};
    }

    [[nodiscard]] std::uint32_t number_Of(std::int32_t iniID) const {
        if (!dense_.empty() || sparse_.size() == 0)
            return iniID >= 0 && static_cast<std::size_t>(iniID) < dense_.size()
                       ? dense_[static_cast<std::size_t>(iniID)]
                       : kNone;
        const std::uint32_t* n = sparse_.find(static_cast<std::uint32_t>(iniID));
        return n ? *n : kNone;
    }

    [[nodiscard]] std::uint32_t language_Of(std::string_view name) const {
        const std::uint32_t* id = languages_.find(qj::hash_Bytes(name));
        if (!id) return kNone;
        if (names_[*id] == name) return *id;
        // Two names with one 64-bit hash: rare enough for a scan.
        const auto it = std::find(names_.begin(), names_.end(), name);
        return it == names_.end() ? kNone : static_cast<std::uint32_t>(it - names_.begin());
    }

    // Copies: the scan's views last only for the call.
    std::vector<std::string> names_;  // distinct, in order, in the code page
    std::vector<std::int32_t> ids_;
    std::vector<std::uint32_t> dense_;      // iniID -> dense number
    qj::FlatMap<std::uint32_t> sparse_;     // iniID -> dense number
    qj::FlatMap<std::uint32_t> languages_;  // name hash -> position in names_
    std::vector<std::size_t> translated_;
    bool bitmaps_ = false;
    std::vector<std::vector<std::uint64_t>> done_bits_;
    qj::FlatMap<std::uint8_t> done_pairs_;
    std::string last_name_;
    bool has_last_ = false;
    std::uint32_t language_ = kNone;
};

// Keeps, per language as stored, the texts that hold a byte above 127, up to
// a limit; a translation of a language the Languages array does not list is
// passed over, as the reader passes it over for the counts.
class TextBytesCollector final : public lan::RecordVisitor {
public:
    explicit TextBytesCollector(std::size_t limit) : limit_(limit) {}

    std::vector<std::string> stored;  // names as they lie in the file
    std::vector<LanguageTextBytes> languages;

    void header(std::string_view, double, std::string_view) override {}
    void begin_Array(lan::Array, std::size_t) override {}

    void entry(lan::Array which, const lan::EntryView& e) override {
        if (which != lan::Array::Languages) return;
        if (position_.count(std::string(e.Name))) return;
        position_.emplace(std::string(e.Name), stored.size());
        stored.emplace_back(e.Name);
        languages.emplace_back();
    }

    void translation(const lan::TranslationView& t) override {
        if (!has_last_ || t.Language.Name != last_name_) {
            has_last_ = true;
            last_name_ = t.Language.Name;
            const auto it = position_.find(last_name_);
            last_ = it == position_.end() ? nullptr : &languages[it->second];
        }
        if (!last_ || last_->bytes.size() >= limit_) return;
        if (std::none_of(t.value.begin(), t.value.end(),
                         [](char c) { return static_cast<unsigned char>(c) > 127; }))
            return;
        last_->bytes.append(t.value).push_back('\n');
        ++last_->texts;
    }

private:
    std::size_t limit_;
    std::unordered_map<std::string, std::size_t> position_;
    std::string last_name_;
    bool has_last_ = false;
    LanguageTextBytes* last_ = nullptr;
};

// The options with the pages saved beside the file, unless the caller gave them.
Result<LanguageFileOptions> with_Saved(const std::string& path, const LanguageFileOptions& options) {
    LanguageFileOptions out = options;
    if (Status loaded = load_SavedCodepages(path, out.codepages); !loaded) return std::move(loaded.error());
    return out;
}

}  // namespace

Result<ConfigurationFile> read_LanguageFile(const std::string& path, const LanguageFileOptions& given) {
    auto options = with_Saved(path, given);
    if (!options) return std::move(options.error());
    auto bytes = qj::read_File(path, kMaxLanguageFileBytes, nullptr, qj::HandedPipes::Read);
    if (!bytes) return std::move(bytes.error());
    auto decoded = lan::decode(bytes.value(), options->codepages);
    if (!decoded) return with_File(std::move(decoded.error()), path);
    bytes = std::string();  // the file's image goes before validation copies anything
    decoded.value().LanguageFileName = path;
    if (options->validate) return validate_ConfigurationFile(std::move(decoded).value());
    return decoded;
}

Status read_LanguageFile(const std::string& path, Database& into, const LanguageFileOptions& options) {
    auto read = read_LanguageFile(path, options);
    if (!read) return std::move(read.error());
    into.assign(std::move(read).value());
    return Ok{};
}

Result<LanguageFileStats> count_LanguageFile(const std::string& path, const LanguageFileOptions& given) {
    auto options = with_Saved(path, given);
    if (!options) return std::move(options.error());
    StatsCounter counter;
    if (Status scanned = scan_File(path, counter); !scanned) return std::move(scanned.error());
    counter.finish(options->codepages);
    return std::move(counter.stats);
}

Result<std::vector<LanguageTextBytes>> read_LanguageTextBytes(const std::string& path,
                                                              const LanguageFileOptions& given,
                                                              std::size_t limit) {
    auto options = with_Saved(path, given);
    if (!options) return std::move(options.error());
    TextBytesCollector collector(limit);
    if (Status scanned = scan_File(path, collector); !scanned) return std::move(scanned.error());
    lan::FileCodepages pages(options->codepages);
    for (std::size_t i = 0; i < collector.stored.size(); ++i) {
        const lan::StoredLanguage& language = pages.of_Stored(collector.stored[i]);
        collector.languages[i].Name = language.name;
        collector.languages[i].page = language.page;
    }
    return std::move(collector.languages);
}

std::size_t language_FileTextBytes(std::string_view text, const CodepageChoice& codepages) {
    return codepages.default_Codepage().encode(text).size();
}

Status write_LanguageFile(const std::string& path, const ConfigurationFile& db,
                          const LanguageFileOptions& given) {
    // The pages saved with the file decide as on reading: a file read with
    // its side file and saved back keeps every language's bytes.
    auto options = with_Saved(path, given);
    if (!options) return std::move(options.error());
    // Streamed into the save's temporary: the file's image never sits in
    // memory beside the record. A failed encoding leaves the target as it was.
    qj::AtomicFileWriter file;
    qj::Status done = file.open(path);
    if (done)
        done = lan::encode(db, options->codepages,
                           [&file](std::string_view piece) { return file.write(piece); });
    if (done) done = file.commit();
    if (!done) return with_File(std::move(done.error()), path);
    // Then the side file says which page each language was written in, for
    // every later reader; failing that, the save is reported as failed.
    return write_CodepagesFile(path, recorded_Codepages(db, options->codepages));
}

Status write_LanguageFile(std::ostream& out, const ConfigurationFile& db, const LanguageFileOptions& options) {
    // Encoded whole first: a stream cannot take back half a record.
    auto image = lan::encode(db, options.codepages);
    if (!image) return std::move(image.error());
    out.write(image.value().data(), static_cast<std::streamsize>(image.value().size()));
    out.flush();
    if (!out) return fail(Category::Io, "the language file could not be written to the output stream");
    return Ok{};
}

namespace {

void stamp(ConfigurationFile& db, double date) {
    db.UpdateDate = date;
    db.version = kVersion;
    db = validate_ConfigurationFile(std::move(db));
    yield_ToMessageLoop();
}

}  // namespace

Status save_LanguageFile(Database& db, double date, const LanguageFileOptions& options) {
    db.set_UpdateDate(date);
    db.set_version(kVersion);
    db.validate();
    yield_ToMessageLoop();
    return write_LanguageFile(db.record().LanguageFileName, db.record(), options);
}

Status save_LanguageFile(ConfigurationFile& db, double date, const LanguageFileOptions& options) {
    stamp(db, date);
    const std::string path = db.LanguageFileName;
    return write_LanguageFile(path, db, options);
}

Status save_LanguageFile(ConfigurationFile& db, double date, std::ostream& out,
                         const LanguageFileOptions& options) {
    stamp(db, date);
    return write_LanguageFile(out, db, options);
}

}  // namespace QJ_Language
