// The ".lan" writer: the record field after field, either into one buffer
// sized up front (the whole image for the caller) or into a chunk handed to
// a sink whenever it fills, so a save never holds the whole file.
#include <bit>
#include <limits>
#include <string>

#include "lan/LanFormat.h"
#include "lan/LanLayout.h"
#include "lan/LanPlace.h"

namespace QJ_Language::lan {
namespace {

// UTF-8 sizes bound the code page sizes from above (every character takes at
// least as many bytes in UTF-8), so this is enough room for the whole file.
std::size_t size_Bound(const ConfigurationFile& db) {
    std::size_t n = 2 * kStringLengthSize + kDateSize + db.LanguageFileName.size() + db.version.size() +
                    3 * kArrayHeaderSize;
    for (const auto& e : db.indexes) n += kEntryFixedSize + e.Name.size();
    for (const auto& e : db.Languages) n += kEntryFixedSize + e.Name.size();
    for (const auto& t : db.Translations)
        n += kTranslationFixedSize + t.Language.Name.size() + t.Object.Name.size() + t.value.size();
    return n;
}

// What a sink receives at a time: large enough that handing over costs
// nothing measurable, small beside any file worth streaming.
constexpr std::size_t kChunk = std::size_t{256} << 10;

class Encoder {
public:
    // Without a sink the whole image stays in out().
    Encoder(const Codepage& cp, const ByteSink* sink) : cp_(cp), sink_(sink) {}

    std::string& out() { return out_; }
    qj::Failure& failure() { return failure_; }

    bool write_Record(const ConfigurationFile& db) {
        out_.reserve(sink_ ? kChunk + kChunk / 4 : size_Bound(db));
        if (!put_String(db.LanguageFileName, {.field = "LanguageFileName"})) return false;
        put_Date(db.UpdateDate);
        return put_String(db.version, {.field = "version"}) && put_Entries(db.indexes, "indexes") &&
               put_Entries(db.Languages, "Languages") && put_Translations(db.Translations) && hand_Over();
    }

private:
    // Called between elements only: a string's length is filled in after its
    // bytes, so the chunk must still hold both.
    bool spill() { return !sink_ || out_.size() < kChunk || hand_Over(); }
    bool hand_Over() {
        if (!sink_ || out_.empty()) return true;
        const qj::Status s = (*sink_)(out_);
        out_.clear();
        if (!s) failure_ = s.error();
        return s.ok();
    }

    void put16(std::uint16_t v) {
        const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
        out_.append(b, 2);
    }
    void put32(std::uint32_t v) {
        const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                           static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
        out_.append(b, 4);
    }
    void put_Date(double d) {
        const auto bits = std::bit_cast<std::uint64_t>(d);
        put32(static_cast<std::uint32_t>(bits));
        put32(static_cast<std::uint32_t>(bits >> 32));
    }
    void put_Flag(Flag f) { put16(static_cast<std::uint16_t>(f)); }

    // The length is known only after conversion: reserve its two bytes, convert
    // in place, then fill them in. Nothing is ever cut.
    bool put_String(const std::string& s, const Place& at) {
        const std::size_t length_at = out_.size();
        put16(0);
        cp_.encode_append(s, out_);
        const std::size_t n = out_.size() - length_at - kStringLengthSize;
        if (n > kMaxStringBytes) {
            failure_ = qj::fail(qj::ErrorCategory::TooLarge,
                                spell(at) + ": " + std::to_string(n) +
                                    " bytes after code page conversion, a string holds at most 65535");
            return false;
        }
        out_[length_at] = static_cast<char>(n & 0xFF);
        out_[length_at + 1] = static_cast<char>(n >> 8);
        return true;
    }

    bool put_ArrayHeader(std::size_t count, const char* array) {
        if (count == 0) {  // an empty vector is an undimensioned array
            put16(kUndimensioned);
            return true;
        }
        if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            failure_ =
                qj::fail(qj::ErrorCategory::TooLarge, std::string(array) + ": " + std::to_string(count) +
                                                          " elements do not fit a Long count");
            return false;
        }
        put16(kOneDimension);
        put32(static_cast<std::uint32_t>(count));
        put32(static_cast<std::uint32_t>(kLowerBound));
        return true;
    }

    template <typename Entry>
    bool put_Entry(const Entry& e, Place at) {
        put32(static_cast<std::uint32_t>(e.iniID));
        at.field = "Name";
        if (!put_String(e.Name, at)) return false;
        put_Flag(e.modified);
        return true;
    }

    template <typename Entry>
    bool put_Entries(const std::vector<Entry>& v, const char* array) {
        if (!put_ArrayHeader(v.size(), array)) return false;
        for (std::size_t i = 0; i < v.size(); ++i)
            if (!put_Entry(v[i], {.array = array, .element = i}) || !spill()) return false;
        return true;
    }

    bool put_Translations(const std::vector<Translations>& v) {
        const char* array = "Translations";
        if (!put_ArrayHeader(v.size(), array)) return false;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const Translations& t = v[i];
            if (!put_Entry(t.Language, {.array = array, .element = i, .part = "Language"}) ||
                !put_Entry(t.Object, {.array = array, .element = i, .part = "Object"}))
                return false;
            put_Flag(t.modified);
            if (!put_String(t.value, {.array = array, .element = i, .field = "value"})) {
                // The record number alone does not tell a user which text it is.
                failure_.message += " (the text of " + t.Object.Name + " in " + t.Language.Name + ")";
                return false;
            }
            if (!spill()) return false;
        }
        return true;
    }

    const Codepage& cp_;
    const ByteSink* sink_;
    std::string out_;
    qj::Failure failure_;
};

}  // namespace

qj::Result<std::string> encode(const ConfigurationFile& db, const Codepage& cp) {
    Encoder encoder(cp, nullptr);
    if (!encoder.write_Record(db)) return std::move(encoder.failure());
    return std::move(encoder.out());
}

qj::Status encode(const ConfigurationFile& db, const Codepage& cp, const ByteSink& sink) {
    Encoder encoder(cp, &sink);
    if (!encoder.write_Record(db)) return std::move(encoder.failure());
    return qj::Ok{};
}

}  // namespace QJ_Language::lan
