#pragma once
// The ".lan" language file: reader and writer of the binary record.
// Text is converted between UTF-8 (memory) and the code pages (file) here:
// each language's texts in its own code page, everything else in the file's
// default one (see LanguageCodepages.h).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "QJ_Language/LanguageCodepages.h"
#include "QJ_Language/Records.h"
#include "qj/Result.h"

namespace QJ_Language::lan {

// Reads one record from the start of `bytes`. Never trusts a count or length
// beyond the bytes that remain; a failure carries the byte offset and what was
// expected there, and nothing partial is returned. Bytes after the record are
// ignored (older writers replaced files in place and could leave the tail of
// a longer previous file behind); `record_size`, when given, receives the
// number of bytes the record took.
qj::Result<ConfigurationFile> decode(std::string_view bytes, const CodepageChoice& pages,
                                     std::size_t* record_size = nullptr);

// One entry as it lies in the file, its text still in the code page; valid
// only during the visitor call.
struct EntryView {
    std::int32_t iniID = 0;
    std::string_view Name;
    Flag modified = False;
};
struct TranslationView {
    EntryView Language;
    EntryView Object;
    Flag modified = False;
    std::string_view value;
};
enum class Array { indexes, Languages, Translations };

// Receives the record piece by piece, in file order. begin_Array's count has
// already been checked against the bytes that remain.
class RecordVisitor {
public:
    virtual ~RecordVisitor() = default;
    virtual void header(std::string_view LanguageFileName, double UpdateDate, std::string_view version) = 0;
    virtual void begin_Array(Array which, std::size_t count) = 0;
    virtual void entry(Array which, const EntryView& e) = 0;  // indexes and Languages
    virtual void translation(const TranslationView& t) = 0;
};

// The reader under decode, for consumers that need no record (counting,
// checking): the same checks and failures, no allocation per entry. A
// visitor may have seen a prefix of the record when this fails.
qj::Status scan(std::string_view bytes, RecordVisitor& visitor, std::size_t* record_size = nullptr);

// The same scan over a file that arrives in pieces, holding only a window of
// it: `next` puts up to n bytes at `into` and answers how many (0 at the
// end); `size` is the whole length. Failures and offsets are those of the
// scan above over the same bytes.
using ByteSource = std::function<qj::Result<std::size_t>(char* into, std::size_t n)>;
qj::Status scan(const ByteSource& next, std::uint64_t size, RecordVisitor& visitor);

// Writes the record exactly as given. Fails with TooLarge, writing nothing,
// when a string is longer than 65535 bytes after code page conversion or an
// array has more elements than a Long can count; fails naming every text
// whose code page lacks one of its characters, unless the choice is lossy
// (the character is written as "?" then).
qj::Result<std::string> encode(const ConfigurationFile& db, const CodepageChoice& pages);

// Receives an encoded record in order, piece by piece. A failure it returns
// stops the encoding and is handed back as it is.
using ByteSink = std::function<qj::Status(std::string_view)>;

// The same bytes and failures as encode, handed to `sink` in pieces of a few
// hundred kilobytes, so the whole image never sits in memory. On a failure
// the sink may have received the start of the record.
qj::Status encode(const ConfigurationFile& db, const CodepageChoice& pages, const ByteSink& sink);

}  // namespace QJ_Language::lan
