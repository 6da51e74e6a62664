#include "QJ_Language/Codepage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_set>

#include "QJ_Language/Error.h"
#include "qj/Ascii.h"
#include "text/Charset.h"
#include "text/Utf8.h"

#include <vector>

namespace QJ_Language {
namespace {

// The usual names of the double-byte code pages that carry no number.
struct Alias {
    const char* name;
    const char* canonical;
};
constexpr Alias kAliases[] = {
    {"SHIFT_JIS", "WINDOWS-932"}, {"SHIFT-JIS", "WINDOWS-932"},   {"SJIS", "WINDOWS-932"},
    {"MS_KANJI", "WINDOWS-932"},  {"WINDOWS-31J", "WINDOWS-932"}, {"GBK", "WINDOWS-936"},
    {"GB2312", "WINDOWS-936"},    {"UHC", "WINDOWS-949"},         {"KS_C_5601-1987", "WINDOWS-949"},
    {"BIG5", "WINDOWS-950"},      {"BIG-5", "WINDOWS-950"},
};

// The lead bytes of the double-byte code pages, as Windows defines them
// (GetCPInfo's LeadByte ranges): the same on every platform.
struct LeadRanges {
    const char* canonical;
    unsigned char ranges[4];  // first, last, first, last (0 = unused)
};
constexpr LeadRanges kDoubleByte[] = {
    {"WINDOWS-932", {0x81, 0x9F, 0xE0, 0xFC}},
    {"WINDOWS-936", {0x81, 0xFE, 0, 0}},
    {"WINDOWS-949", {0x81, 0xFE, 0, 0}},
    {"WINDOWS-950", {0x81, 0xFE, 0, 0}},
};

// A byte no character stands for decodes to the low surrogate U+DC00 + byte
// in a double-byte code page (its own private area, unlike the single-byte
// tables', is taken by characters the users define), which encodes back to
// the byte.
constexpr char32_t kByteStandIn = 0xDC00;

// The tables of a double-byte code page, from the platform's conversion of
// each byte, each lead/trail pair and each character of the Basic
// Multilingual Plane: `singles` the character of each byte that is no lead
// byte (0 for none).
Codepage::DoubleByte build_DoubleByte(charset::DoubleByteConverter& converter, const bool (&leads)[256],
                                      char32_t (&singles)[256]) {
    Codepage::DoubleByte t{std::make_unique<char16_t[]>(0x10000), std::make_unique<std::uint16_t[]>(0x10000)};
    for (int b = 0; b < 256; ++b) {
        const char in = static_cast<char>(b);
        singles[b] = leads[b] ? 0 : converter.decode(&in, 1);
    }
    for (int lead = 0; lead < 256; ++lead) {
        for (int trail = 0; trail < 256; ++trail) {
            const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            // No trail byte of these code pages is below 0x40.
            t.pairs[lead << 8 | trail] = leads[lead] && trail >= 0x40 ? converter.decode(in, 2) : 0;
        }
    }
    for (std::uint32_t c = 0; c < 0x10000; ++c) {
        char out[2];
        const int n = (c >= 0xD800 && c < 0xE000) ? 0 : converter.encode(static_cast<char16_t>(c), out);
        const auto b0 = static_cast<unsigned char>(out[0]);
        t.bytes[c] = n == 1   ? b0
                     : n == 2 ? static_cast<std::uint16_t>(b0 << 8 | static_cast<unsigned char>(out[1]))
                              : 0;
    }
    return t;
}

// "1252", "cp1252", "CP-1252", "windows-1252", "Windows1252" -> "WINDOWS-1252"
std::string canonical_Name(std::string_view name) {
    std::string s;
    for (char c : name) s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Alias& a : kAliases)
        if (s == a.name) return a.canonical;
    std::string digits;
    for (char c : s)
        if (qj::is_Digit(c)) digits += c;
    const bool numbered = s.starts_with("WINDOWS") || s.starts_with("CP") || s == digits;
    if (numbered && !digits.empty()) return "WINDOWS-" + digits;
    return s;
}

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Codepage>> pages;
    std::shared_ptr<const Codepage> current;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void put_Utf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Reads one code point from UTF-8 at s[i], advancing i. Malformed input gives
// U+FFFD for one byte. Surrogate code points written as three bytes are
// accepted (they come from lone UTF-16 surrogates) and returned as such.
char32_t next_CodePoint(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    auto cont = [&](std::size_t k) {
        return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80;
    };
    if (b0 >= 0xC2 && b0 < 0xE0 && cont(i + 1)) {
        char32_t c = ((b0 & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
        i += 2;
        return c;
    }
    if (b0 >= 0xE0 && b0 < 0xF0 && cont(i + 1) && cont(i + 2)) {
        char32_t c = ((b0 & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
                     (static_cast<unsigned char>(s[i + 2]) & 0x3F);
        if (c >= 0x800) {
            i += 3;
            return c;
        }
    }
    if (b0 >= 0xF0 && b0 < 0xF5 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
        char32_t c = ((b0 & 0x07) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 12) |
                     ((static_cast<unsigned char>(s[i + 2]) & 0x3F) << 6) |
                     (static_cast<unsigned char>(s[i + 3]) & 0x3F);
        if (c >= 0x10000 && c <= 0x10FFFF) {
            i += 4;
            return c;
        }
    }
    ++i;
    return 0xFFFD;
}

Codepage::Codepage(std::string name, const char32_t (&table)[256]) : name_(std::move(name)) {
    std::copy(std::begin(table), std::end(table), std::begin(to_unicode_));
    for (int b = 0; b < 128; ++b)
        if (to_unicode_[b] != static_cast<char32_t>(b)) ascii_identity_ = false;
    std::vector<std::pair<char32_t, unsigned char>> rev;
    for (int b = 255; b >= 0; --b) rev.emplace_back(to_unicode_[b], static_cast<unsigned char>(b));
    // Stable sort keeps the lowest byte first when two bytes share a character.
    std::stable_sort(rev.begin(), rev.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    reverse_ = std::make_unique<std::pair<char32_t, unsigned char>[]>(rev.size());
    std::copy(rev.begin(), rev.end(), reverse_.get());
    reverse_size_ = rev.size();
    for (int b = 0; b < 256; ++b) {
        std::string u;
        put_Utf8(to_unicode_[b], u);
        utf8_[b].size = static_cast<unsigned char>(u.size());
        std::copy(u.begin(), u.end(), utf8_[b].bytes);
    }
    for (char32_t c = 0x80; c < 0x800; ++c) two_byte_[c - 0x80] = search_Byte(c);
}

Codepage::Codepage(std::string name, const char32_t (&singles)[256], const bool (&leads)[256],
                   DoubleByte tables)
    : name_(std::move(name)) {
    std::copy(std::begin(leads), std::end(leads), std::begin(lead_));
    for (int b = 0; b < 256; ++b) {
        const char32_t c = singles[b];
        to_unicode_[b] = (c == 0 && b != 0) ? kByteStandIn + static_cast<char32_t>(b) : c;
        if (b < 128 && to_unicode_[b] != static_cast<char32_t>(b)) ascii_identity_ = false;
        std::string u;
        put_Utf8(to_unicode_[b], u);
        utf8_[b].size = static_cast<unsigned char>(u.size());
        std::copy(u.begin(), u.end(), utf8_[b].bytes);
    }
    // Only what decodes back to the character is kept: a byte sequence the
    // conversion writes for a look-alike would change the text unseen.
    for (std::uint32_t c = 1; c < 0x10000; ++c) {
        std::uint16_t& v = tables.bytes[c];
        if (v == 0) continue;
        const char32_t back = v < 0x100 ? (lead_[v] ? 0 : to_unicode_[v]) : tables.pairs[v];
        if (back != c) v = 0;
    }
    double_ = std::make_unique<const DoubleByte>(std::move(tables));
}

std::shared_ptr<const Codepage> Codepage::get(std::string_view name) {
    const std::string canon = canonical_Name(name);
    auto& reg = registry();
    std::lock_guard lock(reg.mutex);
    if (auto it = reg.pages.find(canon); it != reg.pages.end()) return it->second;
    std::string display = canon;
    std::transform(display.begin(), display.end(), display.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const LeadRanges& d : kDoubleByte) {
        if (canon != d.canonical) continue;
        bool leads[256] = {};
        for (int r = 0; r < 4; r += 2)
            if (d.ranges[r] != 0)
                for (int b = d.ranges[r]; b <= d.ranges[r + 1]; ++b) leads[b] = true;
        auto converter = charset::open_DoubleByte(canon);
        if (!converter)
            throw Error(kErrInvalidCall, "code page not available on this system: " + std::string(name));
        char32_t singles[256];
        DoubleByte tables = build_DoubleByte(*converter, leads, singles);
        auto page = std::make_shared<const Codepage>(display, singles, leads, std::move(tables));
        reg.pages.emplace(canon, page);
        return page;
    }
    char32_t table[256];
    if (canon.empty() || !charset::build_Table(canon, table))
        throw Error(kErrInvalidCall, "unknown code page: " + std::string(name));
    auto page = std::make_shared<const Codepage>(display, table);
    reg.pages.emplace(canon, page);
    return page;
}

const Codepage* Codepage::find(std::string_view name) noexcept {
    try {
        return get(name).get();
    } catch (...) {
        return nullptr;  // unknown, not available here, or no memory to build it
    }
}

std::shared_ptr<const Codepage> Codepage::current() {
    {
        auto& reg = registry();
        std::lock_guard lock(reg.mutex);
        if (reg.current) return reg.current;
    }
    std::shared_ptr<const Codepage> page;
    const char* env = std::getenv("QJ_CODEPAGE");
    if (env && *env) {
        try {
            page = get(env);
        } catch (const Error&) {
            page = nullptr;  // an unusable setting falls back to the default
        }
    }
    if (!page) {
        // The platform's own default may be one this class cannot take (a
        // multi-byte ANSI code page): windows-1252 then, as everywhere else.
        try {
            page = get(charset::default_Name());
        } catch (const Error&) {
            page = get("windows-1252");
        }
    }
    auto& reg = registry();
    std::lock_guard lock(reg.mutex);
    if (!reg.current) reg.current = page;
    return reg.current;
}

void Codepage::set_Default(std::string_view name) {
    auto page = get(name);
    auto& reg = registry();
    std::lock_guard lock(reg.mutex);
    reg.current = std::move(page);
}

unsigned char Codepage::search_Byte(char32_t c) const {
    if (c < 0x80 && ascii_identity_) return static_cast<unsigned char>(c);
    const auto* begin = reverse_.get();
    const auto* end = begin + reverse_size_;
    const auto* it = std::lower_bound(begin, end, c, [](const auto& p, char32_t v) { return p.first < v; });
    if (it != end && it->first == c) return it->second;
    return '?';
}

unsigned char Codepage::from_Unicode(char32_t c) const {
    if (double_) {
        const std::uint16_t v = c < 0x10000 ? double_->bytes[c] : 0;
        if (c == 0 || (v != 0 && v < 0x100)) return static_cast<unsigned char>(v);
        return '?';
    }
    if (c >= 0x80 && c < 0x800) return two_byte_[c - 0x80];
    return search_Byte(c);
}

void Codepage::decode_DoubleByte(std::string_view in, std::string& out) const {
    // Written straight into room for the longest outcome (three bytes of
    // UTF-8 for every byte), with no check per character, then appended: the
    // caller's string takes only what it holds.
    thread_local std::string scratch;
    scratch.resize(3 * in.size() + 4);
    char* const begin = scratch.data();
    char* p = begin;
    const char16_t* pairs = double_->pairs.get();
    std::size_t i = 0;
    while (i < in.size()) {
        const auto b = static_cast<unsigned char>(in[i]);
        if (b < 0x80 && ascii_identity_) {
            const std::size_t run = qj::ascii_Prefix(in.substr(i));
            std::memcpy(p, in.data() + i, run);
            p += run;
            i += run;
            continue;
        }
        if (lead_[b] && i + 1 < in.size()) {
            const char16_t c = pairs[b << 8 | static_cast<unsigned char>(in[i + 1])];
            if (c != 0) {
                if (c < 0x800) {
                    *p++ = static_cast<char>(0xC0 | (c >> 6));
                    *p++ = static_cast<char>(0x80 | (c & 0x3F));
                } else {
                    *p++ = static_cast<char>(0xE0 | (c >> 12));
                    *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                    *p++ = static_cast<char>(0x80 | (c & 0x3F));
                }
                i += 2;
                continue;
            }
        }
        // A lone lead byte, or one whose next byte is no trail: the byte
        // alone, and the next byte read as itself.
        const Utf8Char& u = utf8_[b];
        std::memcpy(p, u.bytes, 4);
        p += u.size;
        ++i;
    }
    out.append(begin, static_cast<std::size_t>(p - begin));
    // A whole source file passed once is not kept for the thread's life.
    if (scratch.capacity() > (std::size_t{1} << 20)) scratch = std::string();
}

bool Codepage::encode_Char(char32_t c, std::string& out) const {
    if (double_) {
        const std::uint16_t v = c < 0x10000 ? double_->bytes[c] : 0;
        if (v >= 0x100) {
            const char pair[2] = {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
            out.append(pair, 2);
            return true;
        }
        if (v != 0 || c == 0) {
            out += static_cast<char>(v);
            return true;
        }
        // A byte that stood for no character goes back as it was read.
        if (c >= kByteStandIn + 0x80 && c <= kByteStandIn + 0xFF && to_unicode_[c - kByteStandIn] == c) {
            out += static_cast<char>(c - kByteStandIn);
            return true;
        }
        out += '?';
        return false;
    }
    // A character beyond the 16-bit range is two UTF-16 units, each of which
    // the Windows conversion turns into one '?'.
    if (c >= 0x10000) {
        out += "??";
        return false;
    }
    const unsigned char b = from_Unicode(c);
    out += static_cast<char>(b);
    return b != '?' || c == '?';
}

template <class OnMissing>
void Codepage::encode_Into(std::string_view utf8, std::string& out, OnMissing&& on_missing) const {
    const std::size_t plain = ascii_identity_ ? qj::ascii_Prefix(utf8) : 0;
    out.append(utf8.data(), plain);
    // No character takes more bytes in a code page than in UTF-8.
    out.reserve(out.size() + utf8.size() - plain);
    std::size_t i = plain;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80 && ascii_identity_) {
            // Letters of other scripts come between runs of ASCII (blanks,
            // digits, code): each run is copied whole.
            const std::size_t run = qj::ascii_Prefix(utf8.substr(i));
            out.append(utf8.data() + i, run);
            i += run;
            continue;
        }
        const char32_t c = next_CodePoint(utf8, i);
        if (!encode_Char(c, out)) on_missing(c);
    }
}

void Codepage::decode_Append(std::string_view in, std::string& out) const {
    if (double_) {
        decode_DoubleByte(in, out);
        return;
    }
    const std::size_t plain = ascii_identity_ ? qj::ascii_Prefix(in) : 0;
    if (plain == in.size()) {
        out.append(in);
        return;
    }
    // Sized exactly first, then filled with 4-byte copies from the table.
    std::size_t size = plain;
    for (std::size_t i = plain; i < in.size(); ++i) size += utf8_[static_cast<unsigned char>(in[i])].size;
    const std::size_t base = out.size();
    out.resize(base + size + 3);
    char* p = out.data() + base;
    std::memcpy(p, in.data(), plain);
    p += plain;
    for (std::size_t i = plain; i < in.size(); ++i) {
        const Utf8Char& c = utf8_[static_cast<unsigned char>(in[i])];
        std::memcpy(p, c.bytes, 4);
        p += c.size;
    }
    out.resize(base + size);
}

void Codepage::encode_Append(std::string_view utf8, std::string& out) const {
    encode_Into(utf8, out, [](char32_t) {});
}

bool Codepage::encode_Checked(std::string_view utf8, std::string& out, std::string& missing) const {
    // Most texts of a language file are plain ASCII: nothing to look up.
    if (ascii_identity_ && qj::is_Ascii(utf8)) {
        out.append(utf8);
        return true;
    }
    bool complete = true;
    std::optional<std::unordered_set<char32_t>> seen;  // made only when something is missing
    encode_Into(utf8, out, [&](char32_t c) {
        complete = false;
        if (!seen) seen.emplace();
        if (seen->insert(c).second) put_Utf8(c, missing);
    });
    return complete;
}

bool Codepage::can_Encode(std::string_view utf8) const {
    if (ascii_identity_ && qj::is_Ascii(utf8)) return true;
    std::string bytes, missing;
    return encode_Checked(utf8, bytes, missing);
}

std::string Codepage::decode(std::string_view bytes) const {
    std::string out;
    decode_Append(bytes, out);
    return out;
}

std::string Codepage::encode(std::string_view utf8) const {
    std::string out;
    encode_Append(utf8, out);
    return out;
}

std::size_t utf8_Length(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

std::string trim_Blanks(std::string_view s) {
    return std::string(qj::trim_Spaces(s));
}

char32_t next_Character(std::string_view s, std::size_t& i) {
    return next_CodePoint(s, i);
}

bool is_Letter(char32_t c) {
    if (c < 0x80) return qj::is_AsciiLetter(static_cast<char>(c));
    return charset::is_Letter(c);
}

std::string lower_Case(std::string_view s) {
    // Code is mostly ASCII: lowered in place until the first other byte.
    std::string out(s);
    std::size_t i = 0;
    for (; i < out.size(); ++i) {
        const auto b = static_cast<unsigned char>(out[i]);
        if (b >= 0x80) break;
        if (b >= 'A' && b <= 'Z') out[i] = static_cast<char>(b + 32);
    }
    if (i == out.size()) return out;
    out.resize(i);
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out += static_cast<char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
            ++i;
            continue;
        }
        const std::size_t start = i;
        const char32_t c = next_CodePoint(s, i);
        if (c == 0xFFFD && i - start == 1) {
            out += s[start];  // keep malformed bytes as they are
            continue;
        }
        put_Utf8(charset::lower_Case(c), out);
    }
    return out;
}

}  // namespace QJ_Language
