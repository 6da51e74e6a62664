// The ".lan" writer: the record field after field, either into one buffer
// sized up front (the whole image for the caller) or into a chunk handed to
// a sink whenever it fills, so a save never holds the whole file.
#include <bit>
#include <limits>
#include <string>
#include <type_traits>

#include "lan/LanFormat.h"
#include "lan/LanLayout.h"
#include "lan/LanPlace.h"
#include "lan/FileCodepages.h"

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
    Encoder(const CodepageChoice& choice, const ByteSink* sink)
        : pages_(choice), cp_(pages_.names()), sink_(sink) {}

    std::string& out() { return out_; }
    qj::Failure& failure() { return failure_; }
    std::vector<UnstorableText>& unstorable() { return unstorable_; }

    bool write_Record(const ConfigurationFile& db) {
        out_.reserve(sink_ ? kChunk + kChunk / 4 : size_Bound(db));
        // The file's own name is no text of the application: every load
        // replaces it with the path opened, so a name the code page cannot
        // spell (a folder in another script) is written with "?" rather
        // than refusing the save of the file it names.
        if (!put_String(db.LanguageFileName, {.field = "LanguageFileName"}, nullptr, nullptr, true))
            return false;
        put_Date(db.UpdateDate);
        if (!put_String(db.version, {.field = "version"}) || !put_Entries(db.indexes, "indexes") ||
            !put_Entries(db.Languages, "Languages") || !put_Translations(db.Translations))
            return false;
        // Every damaged text is named at once, not one per attempt.
        if (!unstorable_.empty()) {
            failure_ = qj::fail(qj::ErrorCategory::Unstorable, describe_Unstorable(unstorable_));
            return false;
        }
        return hand_Over();
    }

private:
    // Called between elements only: a string's length is filled in after its
    // bytes, so the chunk must still hold both.
    bool spill() { return !sink_ || out_.size() < kChunk || hand_Over(); }
    bool hand_Over() {
        if (!unstorable_.empty()) {
            // The save fails: the rest is encoded only to find every damaged text.
            out_.clear();
            return true;
        }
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
    // in place, then fill them in. Nothing is ever cut. A character the code
    // page lacks is noted (with the translation it belongs to, if any) and
    // written as "?" only when the choice is lossy.
    bool put_String(const std::string& s, const Place& at, const Codepage* page = nullptr,
                    const Translations* of = nullptr, bool lossy = false) {
        if (!page) page = &cp_;
        const std::size_t length_at = out_.size();
        put16(0);
        if (lossy || pages_.lossy()) {
            page->encode_Append(s, out_);
        } else if (missing_.clear(); !page->encode_Checked(s, out_, missing_)) {
            UnstorableText& u = unstorable_.emplace_back();
            if (of) {
                u.language = of->Language.Name;
                u.index = of->Object.iniID;
                u.parameter = of->Object.Name;
            } else {
                u.parameter = spell(at);
            }
            u.characters = missing_;
            u.codepage = page->name();
        }
        const std::size_t n = out_.size() - length_at - kStringLengthSize;
        if (n > kMaxStringBytes) {
            // Said in the user's terms: which text, not which field of the record.
            const std::string what = of ? "The text of ID " + std::to_string(of->Object.iniID) + " (" +
                                              of->Object.Name + ") in " + of->Language.Name
                                        : spell(at);
            failure_ = qj::fail(qj::ErrorCategory::TooLarge,
                                what + " is " + std::to_string(n) + " bytes long in code page " + page->name() +
                                    "; a language file holds at most 65,535 bytes a text");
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

    // A language's name is written in its own code page, an index's in the default.
    template <typename Entry>
    bool put_Entry(const Entry& e, Place at) {
        put32(static_cast<std::uint32_t>(e.iniID));
        at.field = "Name";
        const Codepage* page = nullptr;
        if constexpr (std::is_same_v<Entry, Languages>) page = &pages_.of_Name(e.Name);
        if (!put_String(e.Name, at, page)) return false;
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
            if (!put_String(t.value, {.array = array, .element = i, .field = "value"},
                            &pages_.of_Name(t.Language.Name), &t))
                return false;
            if (!spill()) return false;
        }
        return true;
    }

    FileCodepages pages_;
    const Codepage& cp_;
    const ByteSink* sink_;
    std::string out_;
    qj::Failure failure_;
    std::vector<UnstorableText> unstorable_;
    std::string missing_;
};

}  // namespace

qj::Result<std::string> encode(const ConfigurationFile& db, const CodepageChoice& pages) {
    Encoder encoder(pages, nullptr);
    if (!encoder.write_Record(db)) return std::move(encoder.failure());
    return std::move(encoder.out());
}

qj::Status encode(const ConfigurationFile& db, const CodepageChoice& pages, const ByteSink& sink) {
    Encoder encoder(pages, &sink);
    if (!encoder.write_Record(db)) return std::move(encoder.failure());
    return qj::Ok{};
}

}  // namespace QJ_Language::lan

namespace QJ_Language {

std::vector<UnstorableText> unstorable_Texts(const ConfigurationFile& db, const CodepageChoice& choice) {
    CodepageChoice strict = choice;
    strict.lossy = false;
    // Encoded into a sink that keeps nothing: one pass, no image in memory.
    const lan::ByteSink discard = [](std::string_view) -> qj::Status { return qj::Ok{}; };
    lan::Encoder encoder(strict, &discard);
    (void)encoder.write_Record(db);
    return std::move(encoder.unstorable());
}

std::string describe_Unstorable(const std::vector<UnstorableText>& texts) {
    constexpr std::size_t kListed = 20;
    std::string s = std::to_string(texts.size()) + (texts.size() == 1 ? " text has" : " texts have") +
                    " characters its code page cannot hold; nothing was written:";
    for (std::size_t i = 0; i < texts.size() && i < kListed; ++i) {
        const UnstorableText& t = texts[i];
        s += "\n  ";
        if (!t.language.empty())
            s += t.language + ", index " + std::to_string(t.index) + " (" + t.parameter + ")";
        else
            s += t.parameter;
        s += ": \"" + t.characters + "\" not in " + t.codepage;
    }
    if (texts.size() > kListed) s += "\n  and " + std::to_string(texts.size() - kListed) + " more";
    return s;
}

}  // namespace QJ_Language
