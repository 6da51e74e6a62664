// The ".lan" reader. Works on a bounded cursor: every length and count is
// compared with the bytes that remain (never `pos + n > size`). The scanner
// hands each entry to a visitor with its text still in the code page; decode
// is the visitor that builds the record, in locals that reach the caller only
// when the whole record was read.
#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "lan/LanFormat.h"
#include "lan/LanLayout.h"
#include "lan/LanPlace.h"
#include "lan/FileCodepages.h"
#include "qj/ByteCursor.h"
#include "text/Utf8.h"

namespace QJ_Language::lan {
namespace {

std::string bytes_Left(std::size_t n) {
    return n == 1 ? "only 1 byte left" : "only " + std::to_string(n) + " bytes left";
}

class Scanner {
public:
    Scanner(std::string_view bytes, RecordVisitor& visitor)
        : cursor_(bytes), total_(bytes.size()), visitor_(visitor) {}
    Scanner(const ByteSource& source, std::uint64_t size, RecordVisitor& visitor)
        : cursor_({}), total_(size), source_(&source), window_(kWindow, '\0'), visitor_(visitor) {}

    [[nodiscard]] std::size_t offset() const { return static_cast<std::size_t>(base_ + cursor_.pos()); }
    qj::Failure& failure() { return failure_; }

    bool read_Record() {
        std::string_view file_name, version;
        double date = 0;
        if (!fill_Window() || !read_String(file_name, {.field = "LanguageFileName"}) ||
            !read_Date(date, {.field = "UpdateDate"}) || !read_String(version, {.field = "version"}))
            return false;
        visitor_.header(file_name, date, version);
        return read_Entries(Array::indexes, "indexes") && read_Entries(Array::Languages, "Languages") &&
               read_Translations();
    }

private:
    // A window of a file read in pieces holds, before each element, at least
    // the largest element (three strings of 65535 bytes and their fields) or
    // the rest of the file, so no read within an element meets its edge.
    static constexpr std::size_t kMargin = std::size_t{256} << 10;
    static constexpr std::size_t kWindow = std::size_t{1} << 20;

    [[nodiscard]] std::size_t remaining() const {
        return total_ > offset() ? static_cast<std::size_t>(total_ - offset()) : 0;
    }

    bool fill_Window() {
        if (!source_) return true;
        const auto left = static_cast<std::size_t>(cursor_.remaining());
        if (left >= kMargin || base_ + cursor_.size() >= total_) return true;
        const auto pos = static_cast<std::size_t>(cursor_.pos());
        std::memmove(window_.data(), window_.data() + pos, left);
        base_ += pos;
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(window_.size(), total_ - base_));
        std::size_t have = left;
        while (have < want) {
            auto n = (*source_)(window_.data() + have, want - have);
            if (!n) {
                failure_ = std::move(n.error());
                return false;
            }
            // A file that ends early is as short as what it gave.
            if (n.value() == 0) {
                total_ = base_ + have;
                break;
            }
            have += n.value();
        }
        cursor_ = qj::ByteCursor(std::string_view(window_.data(), have));
        return true;
    }

    bool fail(qj::ErrorCategory category, std::size_t at, std::string message) {
        failure_ = qj::fail(category, std::move(message));
        failure_.offset = at;
        return false;
    }

    // Takes n bytes or fails naming what was expected there.
    bool take(std::size_t n, const char*& p, const Place& at, const char* what) {
        if (cursor_.take(n, p)) return true;
        return fail(qj::ErrorCategory::Truncated, offset(),
                    spell(at) + ": expected " + what + ", " + bytes_Left(remaining()));
    }

    static std::uint32_t le32(const char* p) { return qj::ByteCursor::le32(p); }
    static std::uint16_t le16(const char* p) { return static_cast<std::uint16_t>(qj::ByteCursor::le16(p)); }

    bool read_Long(std::int32_t& v, const Place& at) {
        const char* p;
        if (!take(kLongSize, p, at, "a 4-byte Long")) return false;
        v = static_cast<std::int32_t>(le32(p));
        return true;
    }

    // Any 16-bit value is kept as read: the flags belong to the clients, and
    // a value other than 0 or -1 written back unchanged loses nothing.
    bool read_Flag(Flag& v, const Place& at) {
        const char* p;
        if (!take(kBooleanSize, p, at, "a 2-byte Boolean")) return false;
        v = static_cast<Flag>(le16(p));
        return true;
    }

    bool read_Date(double& v, const Place& at) {
        const char* p;
        if (!take(kDateSize, p, at, "an 8-byte Date")) return false;
        const std::uint64_t bits = le32(p) | (static_cast<std::uint64_t>(le32(p + 4)) << 32);
        v = std::bit_cast<double>(bits);
        return true;
    }

    bool read_String(std::string_view& v, const Place& at) {
        const char* p;
        if (!take(kStringLengthSize, p, at, "a 2-byte string length")) return false;
        const std::size_t n = le16(p);
        if (cursor_.take(n, v)) return true;
        return fail(
            qj::ErrorCategory::Truncated, offset(),
            spell(at) + ": expected " + std::to_string(n) + " bytes of text, " + bytes_Left(remaining()));
    }

    // Reads an array header; `count` is the number of elements that follow
    // (0 for an undimensioned array). A count the remaining bytes cannot hold,
    // even with every string empty, is refused before anything is allocated.
    bool read_ArrayHeader(std::size_t& count, const char* array, std::size_t min_element) {
        const Place at{.array = array};
        const char* p;
        if (!fill_Window()) return false;
        const std::size_t dims_at = offset();
        if (!take(kDimensionCountSize, p, at, "a 2-byte dimension count")) return false;
        const std::uint16_t dims = le16(p);
        count = 0;
        if (dims == kUndimensioned) return true;
        if (dims != kOneDimension)
            return fail(qj::ErrorCategory::Malformed, dims_at,
                        std::string(array) + ": expected 0 or 1 dimensions, found " + std::to_string(dims));
        const std::size_t count_at = offset();
        if (!take(kElementCountSize, p, at, "a 4-byte element count")) return false;
        const auto elements = static_cast<std::int32_t>(le32(p));
        if (!take(kLowerBoundSize, p, at, "a 4-byte lower bound")) return false;
        const auto lower = static_cast<std::int32_t>(le32(p));
        if (elements < 0)
            return fail(qj::ErrorCategory::Malformed, count_at,
                        std::string(array) + ": element count " + std::to_string(elements) + " is negative");
        // A lower bound other than 0 would shift every position the
        // operations report, so such a file is not taken as ours.
        if (lower != kLowerBound)
            return fail(qj::ErrorCategory::Malformed, count_at + kElementCountSize,
                        std::string(array) + ": expected lower bound 0, found " + std::to_string(lower));
        count = static_cast<std::size_t>(elements);
        if (count > remaining() / min_element)
            return fail(qj::ErrorCategory::Truncated, count_at,
                        std::string(array) + ": " + std::to_string(count) + " elements need at least " +
                            std::to_string(static_cast<std::uint64_t>(count) * min_element) + " bytes, " +
                            bytes_Left(remaining()));
        return true;
    }

    bool read_Entry(EntryView& e, Place at) {
        at.field = "iniID";
        if (!read_Long(e.iniID, at)) return false;
        at.field = "Name";
        if (!read_String(e.Name, at)) return false;
        at.field = "modified";
        return read_Flag(e.modified, at);
    }

    bool read_Entries(Array which, const char* array) {
        std::size_t count = 0;
        if (!read_ArrayHeader(count, array, kMinEntrySize)) return false;
        visitor_.begin_Array(which, count);
        EntryView e;
        for (std::size_t i = 0; i < count; ++i) {
            if (!fill_Window() || !read_Entry(e, {.array = array, .element = i})) return false;
            visitor_.entry(which, e);
        }
        return true;
    }

    bool read_Translations() {
        const char* array = "Translations";
        std::size_t count = 0;
        if (!read_ArrayHeader(count, array, kMinTranslationSize)) return false;
        visitor_.begin_Array(Array::Translations, count);
        TranslationView t;
        for (std::size_t i = 0; i < count; ++i) {
            if (!fill_Window() ||
                !read_Entry(t.Language, {.array = array, .element = i, .part = "Language"}) ||
                !read_Entry(t.Object, {.array = array, .element = i, .part = "Object"}) ||
                !read_Flag(t.modified, {.array = array, .element = i, .field = "modified"}) ||
                !read_String(t.value, {.array = array, .element = i, .field = "value"}))
                return false;
            visitor_.translation(t);
        }
        return true;
    }

    qj::ByteCursor cursor_;
    std::uint64_t base_ = 0;   // file offset of the window's first byte
    std::uint64_t total_ = 0;  // the file's length
    const ByteSource* source_ = nullptr;
    std::string window_;
    RecordVisitor& visitor_;
    qj::Failure failure_;
};

// Builds the record, converting text from the code pages to UTF-8.
class RecordBuilder final : public RecordVisitor {
public:
    explicit RecordBuilder(const CodepageChoice& choice) : pages_(choice), cp_(pages_.names()) {}

    ConfigurationFile db;

    void header(std::string_view LanguageFileName, double UpdateDate, std::string_view version) override {
        text(LanguageFileName, db.LanguageFileName);
        db.UpdateDate = UpdateDate;
        text(version, db.version);
    }
    // The count was checked against the bytes left, so reserving is safe.
    void begin_Array(Array which, std::size_t count) override {
        switch (which) {
            case Array::indexes:
                db.indexes.reserve(count);
                break;
            case Array::Languages:
                db.Languages.reserve(count);
                break;
            case Array::Translations:
                db.Translations.reserve(count);
                break;
        }
    }
    void entry(Array which, const EntryView& e) override {
        if (which == Array::indexes)
            fill(db.indexes.emplace_back(), e);
        else
            fill_Language(db.Languages.emplace_back(), e);
    }
    void translation(const TranslationView& v) override {
        Translations& t = db.Translations.emplace_back();
        const Codepage& page = fill_Language(t.Language, v.Language);
        fill(t.Object, v.Object);
        t.modified = v.modified;
        page.decode_Append(v.value, t.value);
    }

private:
    template <typename Entry>
    void fill(Entry& out, const EntryView& e) const {
        out.iniID = e.iniID;
        text(e.Name, out.Name);
        out.modified = e.modified;
    }

    // A language's name is in its own code page, which it answers.
    const Codepage& fill_Language(Languages& out, const EntryView& e) {
        const StoredLanguage& language = pages_.of_Stored(e.Name);
        out.iniID = e.iniID;
        out.Name = language.name;
        out.modified = e.modified;
        return *language.page;
    }

    void text(std::string_view in, std::string& v) const {
        v.clear();
        cp_.decode_Append(in, v);
    }

    FileCodepages pages_;
    const Codepage& cp_;
};

}  // namespace

qj::Status scan(std::string_view bytes, RecordVisitor& visitor, std::size_t* record_size) {
    Scanner scanner(bytes, visitor);
    if (!scanner.read_Record()) return std::move(scanner.failure());
    if (record_size) *record_size = scanner.offset();
    return qj::Ok{};
}

qj::Status scan(const ByteSource& next, std::uint64_t size, RecordVisitor& visitor) {
    Scanner scanner(next, size, visitor);
    if (!scanner.read_Record()) return std::move(scanner.failure());
    return qj::Ok{};
}

qj::Result<ConfigurationFile> decode(std::string_view bytes, const CodepageChoice& pages,
                                     std::size_t* record_size) {
    RecordBuilder builder(pages);
    auto scanned = scan(bytes, builder, record_size);
    if (!scanned) return std::move(scanned.error());
    return std::move(builder.db);
}

}  // namespace QJ_Language::lan
