#include "profile/ProfileStore.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>

#include "QJ_Language/Codepage.h"
#include "profile/ProfileText.h"
#include "qj/Ascii.h"
#include "qj/FileIO.h"
#include "text/Charset.h"
#include "text/Utf8.h"

namespace QJ_Language::profile {

namespace {

using qj::FileStamp;

enum class ReadState { Missing, Unreadable, Ok };

// The largest profile file read or written: the limit of every file reader
// here (a pipe of standard input is read no further), well within the
// parser's 32-bit offsets.
constexpr std::uint64_t kMaxFileBytes = qj::kDefaultReadLimit;
static_assert(kMaxFileBytes <= kMaxUnits);

struct RawFile {
    ReadState state = ReadState::Missing;
    FileStamp stamp;
    std::string bytes;
    std::string error;  // why an Unreadable file could not be read
};

// Why the file of this thread's last get could not be read (see last_ReadError).
thread_local std::string t_last_read_error;

// Stamp and content from one open file, so that they belong together (a
// change after the stamp only makes the next check read again).
RawFile read_Raw(const std::string& path) {
    RawFile r;
    auto bytes = qj::read_File(path, kMaxFileBytes, &r.stamp, qj::HandedPipes::Read);
    if (bytes) {
        r.state = ReadState::Ok;
        r.bytes = std::move(bytes).value();
        return r;
    }
    const int err = bytes.error().system_error;
    r.state = (err == ENOENT || err == ENOTDIR) ? ReadState::Missing : ReadState::Unreadable;
    if (r.state == ReadState::Unreadable) r.error = bytes.error().describe();
    if (r.state == ReadState::Unreadable && !r.stamp.exists) r.stamp = qj::stamp_File(path);
    return r;
}

FileStamp stat_Path(const std::string& path) {
    return qj::stamp_File(path);
}

// A change within the file system's time-stamp granularity of the last one
// may leave every stamp field as it was; such files are compared by content.
bool is_Racy(const FileStamp& s) {
    if (!s.exists) return false;
    const std::int64_t now_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count();
    constexpr std::int64_t kSecond = 1'000'000'000LL;
    const bool coarse = s.modified_ns % kSecond == 0 && s.changed_ns % kSecond == 0;
    const std::int64_t margin_ns = coarse ? 3 * kSecond : kSecond / 10;
    const std::int64_t latest = std::max(s.modified_ns, s.changed_ns);
    return latest + margin_ns > now_ns;
}

// UTF-8 -> UTF-16 units; a surrogate written as three bytes stays one unit.
std::u16string utf8_To_Units(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t c = next_CodePoint(utf8, i);
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

// Code-page bytes -> UTF-16 units for matching in a UTF-16 file (and the
// text of a double-byte code page file, which is parsed by character).
std::u16string to_Utf16(std::string_view bytes, const Codepage& cp) {
    if (cp.is_DoubleByte()) return utf8_To_Units(cp.decode(bytes));
    std::u16string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const char32_t u = cp.to_Unicode(static_cast<unsigned char>(c));
        out += u <= 0xFFFF ? static_cast<char16_t>(u) : u'?';
    }
    return out;
}

// UTF-16 units -> the bytes of a double-byte code page: pairs and the
// stand-ins of bytes that were no character go back as they came.
void units_To_DoubleByte(std::u16string_view units, const Codepage& cp, std::string& out) {
    std::string utf8;
    utf8.reserve(units.size() * 3);
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        put_Utf8(c, utf8);
    }
    cp.encode_Append(utf8, out);
}

// UTF-16 units -> code-page bytes: the character itself, else its base letter
// when the code page has that (best fit), else '?'.
void from_Utf16(std::u16string_view units, const Codepage& cp, std::string& out) {
    if (cp.is_DoubleByte()) {
        units_To_DoubleByte(units, cp, out);
        return;
    }
    for (char16_t u : units) {
        if (u < 0x80) {
            out += static_cast<char>(cp.from_Unicode(u));
            continue;
        }
        if (u >= 0xD800 && u <= 0xDFFF) {
            out += '?';  // each half of a pair, as the Windows conversion does
            continue;
        }
        unsigned char b = cp.from_Unicode(u);
        if (b == '?') b = cp.from_Unicode(charset::base_Letter(u));
        out += static_cast<char>(b);
    }
}

// The part of a C-string argument the Windows function would see.
std::string_view c_String(std::string_view s) {
    const std::size_t nul = s.find('\0');
    return nul == std::string_view::npos ? s : s.substr(0, nul);
}

using qj::trim_Spaces;

thread_local std::uint64_t t_scope = 0;
std::atomic<std::uint64_t> g_next_scope{1};

// What a get writes into the caller's buffer, and its return value.
struct Outcome {
    std::uint32_t count = 0;
    std::string written;  // never longer than the buffer size
};

// How many bytes of `s`, at most `limit`, end between two characters: a
// double-byte character whose trail byte would not fit is left out whole,
// so that the caller never gets a lead byte without its trail.
std::size_t whole_Characters(std::string_view s, std::size_t limit, const Codepage& cp) {
    if (limit >= s.size()) return s.size();
    if (!cp.is_DoubleByte()) return limit;
    std::size_t i = 0;
    while (i < limit) {
        const std::size_t next =
            cp.is_LeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? i + 2 : i + 1;
        if (next > limit) break;
        i = next;
    }
    return i;
}

Outcome copy_String(std::string_view s, std::uint32_t size, const Codepage& cp) {
    Outcome o;
    const std::size_t n = whole_Characters(s, size - 1, cp);
    o.written.assign(s.substr(0, n));
    o.written += '\0';
    o.count = static_cast<std::uint32_t>(n);
    return o;
}

Outcome copy_List(const std::vector<std::string>& names, std::uint32_t size, const Codepage& cp) {
    std::string list;
    for (const auto& n : names) {
        list += n;
        list += '\0';
    }
    Outcome o;
    if (static_cast<std::uint64_t>(list.size()) + 2 <= size) {
        o.written = std::move(list);
        o.written += '\0';
        o.count = static_cast<std::uint32_t>(o.written.size() - 1);
        return o;
    }
    // Too small: the list is cut, and ends in two NULs.
    const std::size_t room = size >= 2 ? size - 2 : 0;
    const std::size_t keep = whole_Characters(list, room, cp);
    o.written = list.substr(0, keep);
    o.written.append(std::min<std::size_t>(2, size - room), '\0');
    o.count = static_cast<std::uint32_t>(keep);
    return o;
}

}  // namespace

const ByteFold& byte_Fold(const Codepage& cp) {
    static std::mutex mutex;
    static std::map<const Codepage*, std::unique_ptr<ByteFold>> folds;
    std::lock_guard lock(mutex);
    auto& slot = folds[&cp];
    if (!slot) {
        slot = std::make_unique<ByteFold>();
        for (int b = 0; b < 256; ++b) {
            unsigned char f = static_cast<unsigned char>(b);
            const char32_t c = cp.to_Unicode(static_cast<unsigned char>(b));
            const char32_t lower = charset::lower_Case(c);
            if (lower != c) {
                const unsigned char lb = cp.from_Unicode(lower);
                if (cp.to_Unicode(lb) == lower) f = lb;
            }
            slot->table[b] = f;
        }
    }
    return *slot;
}

struct ProfileStore::Entry {
    FileStamp stamp;
    ReadState state = ReadState::Missing;
    const Codepage* cp = nullptr;
    std::unique_ptr<ProfileText<char>> narrow;
    std::unique_ptr<ProfileText<char16_t>> wide;  // UTF-16LE file (BOM FF FE), or a decoded one
    // A file in a double-byte code page, held decoded in `wide` so that a
    // trail byte is never taken for "[", "]", "=" or a letter to fold; it is
    // written back in its code page, and `raw` keeps its bytes.
    bool decoded = false;
    std::string tail;        // odd last byte of a UTF-16 file
    std::string raw;         // the bytes, kept while the stamp is racy
    std::string read_error;  // why an Unreadable file could not be read
    mutable bool racy = false;
    mutable std::uint64_t checked_scope = 0;

    [[nodiscard]] bool exists() const { return state != ReadState::Missing; }
};

namespace {

using Entry = ProfileStore::Entry;

std::shared_ptr<Entry> parse_Entry(std::string bytes, const Codepage& cp) {
    auto e = std::make_shared<Entry>();
    e->cp = &cp;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        const std::size_t units = (bytes.size() - 2) / 2;
        std::u16string text(units, u'\0');
        for (std::size_t i = 0; i < units; ++i)
            text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                            (static_cast<unsigned char>(bytes[3 + 2 * i]) << 8));
        if ((bytes.size() - 2) % 2) e->tail = bytes.substr(bytes.size() - 1);
        e->wide = std::make_unique<ProfileText<char16_t>>(std::move(text), nullptr, true);
    } else if (cp.is_DoubleByte()) {
        e->wide = std::make_unique<ProfileText<char16_t>>(to_Utf16(bytes, cp), nullptr);
        e->decoded = true;
        e->raw = std::move(bytes);
    } else {
        e->narrow = std::make_unique<ProfileText<char>>(std::move(bytes), &byte_Fold(cp));
    }
    return e;
}

std::string encode_Wide(const std::u16string& text, const std::string& tail) {
    std::string out;
    out.reserve(2 + text.size() * 2 + tail.size());
    out += '\xFF';
    out += '\xFE';
    for (char16_t u : text) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    out += tail;
    return out;
}

template <class Unit>
std::vector<std::string> names_Out(const std::vector<std::basic_string_view<Unit>>& names,
                                   const Codepage& cp) {
    std::vector<std::string> out;
    out.reserve(names.size());
    for (const auto& n : names) {
        if constexpr (sizeof(Unit) == 1) {
            out.emplace_back(n);
        } else {
            std::string s;
            from_Utf16(n, cp, s);
            out.push_back(std::move(s));
        }
    }
    return out;
}

// The read itself, on one parsed text; arguments are code-page bytes.
template <class Unit>
Outcome get_From(const ProfileText<Unit>& text, const Codepage& cp, OptView section, OptView key,
                 std::string_view default_value, std::uint32_t size) {
    auto arg = [&](std::string_view s) {
        if constexpr (sizeof(Unit) == 1)
            return s;
        else
            return to_Utf16(s, cp);
    };
    if (!section) return copy_List(names_Out(text.section_Names(), cp), size, cp);
    const auto sec_name = arg(trim_Spaces(c_String(*section)));
    const auto* sec = text.find_Section(sec_name);
    if (!key) {
        if (sec) {
            auto names = names_Out(text.key_Names(*sec), cp);
            if (!names.empty()) return copy_List(names, size, cp);
        }
        return copy_String(default_value, size, cp);
    }
    if (sec) {
        const auto key_name = arg(trim_Spaces(c_String(*key)));
        if (const Line* line = text.find_Key(*sec, key_name)) {
            if constexpr (sizeof(Unit) == 1) {
                return copy_String(text.value_Of(*line), size, cp);
            } else {
                std::string v;
                from_Utf16(text.value_Of(*line), cp, v);
                return copy_String(v, size, cp);
            }
        }
    }
    return copy_String(default_value, size, cp);
}

template <class Unit>
std::basic_string<Unit> argument(std::string_view s, const Codepage& cp) {
    if constexpr (sizeof(Unit) == 1)
        return std::string(s);
    else
        return to_Utf16(s, cp);
}

template <class Unit>
std::optional<std::basic_string<Unit>> edit(const ProfileText<Unit>& text, const Codepage& cp,
                                            std::string_view section, OptView key, OptView value) {
    const auto sec = argument<Unit>(section, cp);
    if (!key) return text.without_Section(sec);
    const auto k = argument<Unit>(trim_Spaces(c_String(*key)), cp);
    if (!value) return text.without_Key(sec, k);
    return text.with_Value(sec, k, argument<Unit>(c_String(*value), cp));
}

template <class Unit>
std::optional<std::basic_string<Unit>> edit_Values(const ProfileText<Unit>& text, const Codepage& cp,
                                                   std::string_view section,
                                                   const ProfileStore::KeyValues& values) {
    std::vector<std::basic_string<Unit>> units;
    units.reserve(2 * values.size());
    for (const auto& [key, value] : values) {
        units.push_back(argument<Unit>(trim_Spaces(c_String(key)), cp));
        units.push_back(argument<Unit>(c_String(value), cp));
    }
    typename ProfileText<Unit>::KeyValues views;
    views.reserve(values.size());
    for (std::size_t i = 0; i < units.size(); i += 2) views.emplace_back(units[i], units[i + 1]);
    return text.with_Values(argument<Unit>(section, cp), views);
}

}  // namespace

ProfileStore::ProfileStore(std::shared_ptr<const Codepage> codepage) : codepage_(std::move(codepage)) {}
ProfileStore::~ProfileStore() = default;

ProfileStore& ProfileStore::shared() {
    static ProfileStore store;
    return store;
}

const Codepage& ProfileStore::codepage(const Codepage* given) const {
    if (!codepage_ && given) return *given;
    return codepage_ ? *codepage_ : *Codepage::current();
}

std::uint64_t ProfileStore::parse_Count() const {
    std::lock_guard lock(mutex_);
    return parses_;
}

void ProfileStore::clear_Cache() {
    std::lock_guard lock(mutex_);
    last_ = nullptr;
    cache_.clear();
}

// Called with mutex_ held.
const std::string& last_ReadError() {
    return t_last_read_error;
}

std::shared_ptr<const ProfileStore::Entry> ProfileStore::load(const std::string& path, const Codepage& cp) {
    // Queries read one file many times in a row: try the last one first.
    Node* node = (last_ && last_->first == path) ? last_ : nullptr;
    if (!node) {
        const auto it = cache_.find(path);
        if (it != cache_.end()) node = &*it;
    }
    if (node && node->second->cp == &cp) {
        last_ = node;
        const Entry& cached = *node->second;
        if (t_scope != 0 && cached.checked_scope == t_scope) return node->second;
        const FileStamp now = stat_Path(path);
        if (now == cached.stamp) {
            if (!cached.racy) {
                cached.checked_scope = t_scope;
                return node->second;
            }
            RawFile raw = read_Raw(path);
            const std::string& known = cached.narrow ? cached.narrow->text() : cached.raw;
            if (raw.state == cached.state && raw.stamp == cached.stamp && raw.bytes == known) {
                cached.racy = is_Racy(cached.stamp);
                cached.checked_scope = t_scope;
                return node->second;
            }
        }
    }
    RawFile raw = read_Raw(path);
    std::shared_ptr<Entry> e =
        parse_Entry(raw.state == ReadState::Ok ? std::move(raw.bytes) : std::string(), cp);
    ++parses_;
    e->state = raw.state;
    e->stamp = raw.stamp;
    e->read_error = std::move(raw.error);
    e->racy = is_Racy(e->stamp);
    if (e->racy && e->wide && !e->decoded) e->raw = encode_Wide(e->wide->text(), e->tail);
    e->checked_scope = t_scope;
    last_ = &*cache_.insert_or_assign(path, e).first;
    return e;
}

std::shared_ptr<const ProfileStore::Entry> ProfileStore::store_Parsed(const std::string& path,
                                                                      std::string bytes, const Codepage& cp) {
    std::shared_ptr<Entry> e = parse_Entry(bytes, cp);
    ++parses_;
    e->state = ReadState::Ok;
    e->stamp = stat_Path(path);
    // Another writer may have replaced the file between our rename and the
    // stat: checking the content once more settles that.
    e->racy = true;
    if (e->wide && !e->decoded) e->raw = std::move(bytes);
    e->checked_scope = t_scope;
    last_ = &*cache_.insert_or_assign(path, e).first;
    return e;
}

ProfileStore::Read ProfileStore::get_String(OptView section, OptView key, OptView default_value,
                                            std::uint32_t size, const std::string& path,
                                            const Codepage* codepage_hint) {
    Read r;
    if (size == 0) return r;
    const Codepage& cp = codepage(codepage_hint);
    std::string dflt(default_value ? c_String(*default_value) : std::string_view());
    while (!dflt.empty() && dflt.back() == ' ') dflt.pop_back();
    std::shared_ptr<const Entry> e;
    {
        std::lock_guard lock(mutex_);
        e = load(path, cp);
    }
    t_last_read_error = e->state == ReadState::Unreadable ? e->read_error : std::string();
    Outcome o = e->narrow ? get_From(*e->narrow, cp, section, key, dflt, size)
                          : get_From(*e->wide, cp, section, key, dflt, size);
    r.count = o.count;
    r.bytes = std::move(o.written);
    r.bytes.resize(r.count);
    return r;
}

std::uint32_t ProfileStore::get_String(OptView section, OptView key, OptView default_value, char* buffer,
                                       std::uint32_t size, const std::string& path) {
    if (size == 0 || buffer == nullptr) return 0;
    const Codepage& cp = codepage();
    std::string dflt(default_value ? c_String(*default_value) : std::string_view());
    while (!dflt.empty() && dflt.back() == ' ') dflt.pop_back();
    std::shared_ptr<const Entry> e;
    {
        std::lock_guard lock(mutex_);
        e = load(path, cp);
    }
    t_last_read_error = e->state == ReadState::Unreadable ? e->read_error : std::string();
    const Outcome o = e->narrow ? get_From(*e->narrow, cp, section, key, dflt, size)
                                : get_From(*e->wide, cp, section, key, dflt, size);
    std::memcpy(buffer, o.written.data(), o.written.size());
    return o.count;
}

template <class Edit>
qj::Status ProfileStore::change(std::string_view section, bool deleting, const std::string& path,
                                const Edit& edit) {
    const Codepage& cp = codepage();
    const std::string_view sec = trim_Spaces(c_String(section));
    std::lock_guard lock(mutex_);
    // Other processes writing this file wait until the change is saved, so
    // each builds on the file as the last one left it.
    auto file_lock = qj::FileLock::acquire(path);
    if (!file_lock) return std::move(file_lock.error());
    // A write always checks the disk: it must not build on a stale copy.
    const std::uint64_t scope = t_scope;
    t_scope = 0;
    std::shared_ptr<const Entry> e = load(path, cp);
    t_scope = scope;
    if (e->state == ReadState::Unreadable) {
        // Writing would lose what we cannot read.
        auto r = qj::read_File(path, kMaxFileBytes);
        if (!r) return std::move(r.error());
        return qj::fail(qj::ErrorCategory::Io, "cannot be read", path);
    }

    std::string bytes;
    if (!e->exists() && deleting) {
        // Deleting from a missing file leaves an empty one.
        bytes.clear();
    } else if (e->narrow) {
        auto out = edit(*e->narrow, cp, sec);
        if (!out) return qj::Ok{};
        bytes = std::move(*out);
    } else {
        auto out = edit(*e->wide, cp, sec);
        if (!out) return qj::Ok{};
        if (e->decoded)
            units_To_DoubleByte(*out, cp, bytes);
        else
            bytes = encode_Wide(*out, e->tail);
    }
    if (bytes.size() > kMaxFileBytes)
        return qj::fail(qj::ErrorCategory::TooLarge, "the file would grow past the largest profile file",
                        path);
    if (qj::Status saved = qj::write_FileAtomic(path, bytes); !saved) return saved;
    store_Parsed(path, std::move(bytes), cp);
    return qj::Ok{};
}

qj::Status ProfileStore::write_String(OptView section, OptView key, OptView value, const std::string& path) {
    if (!section) return qj::fail(qj::ErrorCategory::Usage, "no section name", path);
    return change(*section, !key || !value, path,
                  [&](const auto& text, const Codepage& cp, std::string_view sec) {
                      return edit(text, cp, sec, key, value);
                  });
}

qj::Status ProfileStore::write_Values(std::string_view section, const KeyValues& values,
                                      const std::string& path) {
    if (values.empty()) return qj::Ok{};
    return change(section, false, path, [&](const auto& text, const Codepage& cp, std::string_view sec) {
        return edit_Values(text, cp, sec, values);
    });
}

std::vector<std::string> ProfileStore::key_Names(std::string_view section, const std::string& path) {
    const Codepage& cp = codepage();
    std::shared_ptr<const Entry> e;
    {
        std::lock_guard lock(mutex_);
        e = load(path, cp);
    }
    t_last_read_error = e->state == ReadState::Unreadable ? e->read_error : std::string();
    const std::string_view name = trim_Spaces(c_String(section));
    if (e->narrow) {
        const auto* sec = e->narrow->find_Section(name);
        return sec ? names_Out(e->narrow->key_Names(*sec), cp) : std::vector<std::string>{};
    }
    const auto* sec = e->wide->find_Section(to_Utf16(name, cp));
    return sec ? names_Out(e->wide->key_Names(*sec), cp) : std::vector<std::string>{};
}

ReadScope::ReadScope() : previous_(t_scope) {
    if (t_scope == 0) t_scope = g_next_scope.fetch_add(1);
}

ReadScope::~ReadScope() {
    t_scope = previous_;
}

}  // namespace QJ_Language::profile
