// The JSON form of the record: one writer, one reader.
#include "QJ_Language/LanguageFileJson.h"

#include <cstdint>
#include <limits>
#include <new>
#include <nlohmann/json.hpp>
#include <vector>

namespace QJ_Language {
namespace {

using Json = nlohmann::ordered_json;

// Ends a read with the place and what was expected there.
struct Refused {
    std::string message;
};

// A byte that is no character in its double-byte code page is held in a
// text as the lone surrogate U+DC00 + byte (ED B2 80 for 0x80), which is no
// UTF-8. JSON carries it as the escape "\udc80", which the JSON grammar
// allows and our reader takes back as the byte. On its way through the JSON
// library it travels as U+10FC00 + byte (F4 8F B2 80: the same last two
// bytes), a character no code page has, so no text of a language file holds
// one; a JSON text that does is refused.
unsigned char byte_At(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}
// ED B0..B3 80..BF: U+DC00..U+DCFF.
bool is_StandIn(std::string_view s, std::size_t i) {
    return i + 2 < s.size() && byte_At(s, i) == 0xED && (byte_At(s, i + 1) & 0xFC) == 0xB0 &&
           (byte_At(s, i + 2) & 0xC0) == 0x80;
}
// F4 8F B0..B3 80..BF: U+10FC00..U+10FCFF.
bool is_Carried(std::string_view s, std::size_t i) {
    return i + 3 < s.size() && byte_At(s, i) == 0xF4 && byte_At(s, i + 1) == 0x8F &&
           (byte_At(s, i + 2) & 0xFC) == 0xB0 && (byte_At(s, i + 3) & 0xC0) == 0x80;
}

// The text with each stand-in as U+10FC00 + byte; `carried` is set when there was one.
std::string carried_Text(const std::string& s, bool& carried) {
    if (s.find('\xED') == std::string::npos) return s;
    std::string out;
    out.reserve(s.size() + 8);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (is_StandIn(s, i)) {
            out += "\xF4\x8F";
            carried = true;
            continue;
        }
        out += s[i];
    }
    return out;
}

// The dumped JSON with each U+10FC00 + byte as the escape of its stand-in.
std::string escape_Carried(std::string dumped) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(dumped.size() + 16);
    for (std::size_t i = 0; i < dumped.size(); ++i) {
        if (is_Carried(dumped, i)) {
            const unsigned byte = ((static_cast<unsigned char>(dumped[i + 2]) & 3u) << 6) |
                                  (static_cast<unsigned char>(dumped[i + 3]) & 0x3Fu);
            out += "\\udc";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
            i += 3;
            continue;
        }
        out += dumped[i];
    }
    return out;
}

template <typename Entry>
Json entry_Json(const Entry& e, bool& carried) {
    return Json{
        {"iniID", e.iniID}, {"Name", carried_Text(e.Name, carried)}, {"modified", e.modified != False}};
}

std::string dump_Json(const Json& j, bool carried = false) {
    std::string dumped = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    return carried ? escape_Carried(std::move(dumped)) : dumped;
}

// One JSON object, streamed element by element so a large file does not need
// a second, much larger tree in memory. Every array element is on a line of
// its own.
}  // namespace

void write_RecordJson(const ConfigurationFile& db, std::ostream& out) {
    auto text = [](const std::string& s) {
        bool carried = false;
        Json j = carried_Text(s, carried);
        return dump_Json(j, carried);
    };
    out << "{\n  \"LanguageFileName\": " << text(db.LanguageFileName)
        << ",\n  \"UpdateDate\": " << dump_Json(db.UpdateDate) << ",\n  \"version\": " << text(db.version);
    auto array = [&](const char* name, const auto& elements, auto&& to_json) {
        out << ",\n  \"" << name << "\": [";
        const char* sep = "\n    ";
        for (const auto& e : elements) {
            bool carried = false;
            const Json j = to_json(e, carried);
            out << sep << dump_Json(j, carried);
            sep = ",\n    ";
        }
        out << (elements.empty() ? "]" : "\n  ]");
    };
    array("indexes", db.indexes, [](const auto& e, bool& carried) { return entry_Json(e, carried); });
    array("Languages", db.Languages, [](const auto& e, bool& carried) { return entry_Json(e, carried); });
    array("Translations", db.Translations, [](const Translations& t, bool& carried) {
        return Json{{"Language", entry_Json(t.Language, carried)},
                    {"Object", entry_Json(t.Object, carried)},
                    {"modified", t.modified != False},
                    {"value", carried_Text(t.value, carried)}};
    });
    out << "\n}\n";
}

namespace {

// Reads the JSON form back; every key of the shape is required and no other
// is accepted, so a misspelt key is an error rather than a silent default.
// The JSON text with each escape of a stand-in ("\udc80", not the second
// half of a pair) as the escape of U+10FC00 + byte, which the JSON library
// takes; `carried` is set when there was one. A text holding U+10FC00..
// U+10FCFF itself is refused: it would come back as bytes.
std::string carry_Escapes(std::string_view text, bool& carried) {
    auto hex = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    const std::string_view refused = "U+10FC00..U+10FCFF: characters no language file holds";
    std::string out;
    out.reserve(text.size());
    std::size_t high_end = std::string_view::npos;  // just past the escape of a high surrogate
    unsigned high = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (is_Carried(text, i)) throw Refused{std::string(refused)};
        if (text[i] != '\\') {
            out += text[i++];
            continue;
        }
        unsigned code = 0;
        bool escape = i + 5 < text.size() && text[i + 1] == 'u';
        for (std::size_t k = 2; escape && k < 6; ++k) {
            const int h = hex(text[i + k]);
            escape = h >= 0;
            code = code * 16 + static_cast<unsigned>(h);
        }
        if (!escape) {  // an escape of one character (or a stray backslash, which the parser reports)
            out.append(text.substr(i, 2));
            i += 2;
            continue;
        }
        const bool low_half = high_end == i;
        if ((code & 0xFF00) == 0xDC00 && low_half && high == 0xDBFF) throw Refused{std::string(refused)};
        if ((code & 0xFF00) == 0xDC00 && !low_half) {
            out += "\\udbff";
            carried = true;
        }
        out.append(text.substr(i, 6));
        high = code;
        high_end = (code & 0xFC00) == 0xD800 ? i + 6 : std::string_view::npos;
        i += 6;
    }
    return out;
}

// The stand-ins back in a text the JSON library read.
std::string stand_Ins(std::string s) {
    for (std::size_t i = 0; i + 3 < s.size(); ++i)
        if (is_Carried(s, i)) s.replace(i, 2, "\xED");
    return s;
}

class JsonReader {
public:
    explicit JsonReader(bool carried) : carried_(carried) {}

    ConfigurationFile record(const Json& j) {
        const std::string top = "the top level";
        expect_Keys(j, {"LanguageFileName", "UpdateDate", "version", "indexes", "Languages", "Translations"},
                    top);
        ConfigurationFile db;
        db.LanguageFileName = string(j, "LanguageFileName", "");
        const Json& date = j.at("UpdateDate");
        if (!date.is_number()) bad("UpdateDate", "a number (days since 1899-12-30)");
        db.UpdateDate = date.get<double>();
        db.version = string(j, "version", "");
        db.indexes = entries<indexes>(j, "indexes");
        db.Languages = entries<Languages>(j, "Languages");
        const Json& translations = array(j, "Translations");
        db.Translations.reserve(translations.size());
        for (std::size_t i = 0; i < translations.size(); ++i) {
            const std::string at = "Translations[" + std::to_string(i) + "]";
            const Json& t = translations[i];
            expect_Keys(t, {"Language", "Object", "modified", "value"}, at);
            Translations out;
            out.Language = entry<Languages>(t.at("Language"), at + ".Language");
            out.Object = entry<indexes>(t.at("Object"), at + ".Object");
            out.modified = flag(t.at("modified"), at + ".modified");
            out.value = string(t, "value", at + ".");
            db.Translations.push_back(std::move(out));
        }
        return db;
    }

private:
    [[noreturn]] void bad(const std::string& where, const std::string& expected) const {
        throw Refused{where + ": expected " + expected};
    }

    void expect_Keys(const Json& j, std::initializer_list<const char*> keys, const std::string& where) const {
        if (!j.is_object()) bad(where, "an object");
        for (const char* k : keys)
            if (!j.contains(k)) bad(where, std::string("the key \"") + k + "\"");
        for (const auto& [k, v] : j.items()) {
            bool known = false;
            for (const char* name : keys) known = known || k == name;
            if (!known) throw Refused{where + ": unknown key \"" + k + "\""};
        }
    }

    std::string string(const Json& j, const char* key, const std::string& prefix) const {
        const Json& v = j.at(key);
        if (!v.is_string()) bad(prefix + key, "a string");
        return carried_ ? stand_Ins(v.get<std::string>()) : v.get<std::string>();
    }

    const Json& array(const Json& j, const char* key) const {
        const Json& v = j.at(key);
        if (!v.is_array()) bad(key, "an array ([] for an undimensioned one)");
        return v;
    }

    // true/false as in a dump; a whole number keeps a client's own flag value.
    Flag flag(const Json& v, const std::string& where) const {
        if (v.is_boolean()) return v.get<bool>() ? True : False;
        if (v.is_number_integer()) {
            const auto n = v.get<std::int64_t>();
            if (n >= std::numeric_limits<Flag>::min() && n <= std::numeric_limits<Flag>::max())
                return static_cast<Flag>(n);
        }
        bad(where, "true or false");
    }

    template <typename Entry>
    Entry entry(const Json& j, const std::string& where) const {
        expect_Keys(j, {"iniID", "Name", "modified"}, where);
        Entry e;
        const Json& id = j.at("iniID");
        if (!id.is_number_integer() || id.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
            id.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
            bad(where + ".iniID", "a whole number that fits 32 bits");
        e.iniID = static_cast<std::int32_t>(id.get<std::int64_t>());
        e.Name = string(j, "Name", where + ".");
        e.modified = flag(j.at("modified"), where + ".modified");
        return e;
    }

    template <typename Entry>
    std::vector<Entry> entries(const Json& j, const char* key) const {
        const Json& a = array(j, key);
        std::vector<Entry> out;
        out.reserve(a.size());
        for (std::size_t i = 0; i < a.size(); ++i)
            out.push_back(entry<Entry>(a[i], std::string(key) + "[" + std::to_string(i) + "]"));
        return out;
    }

    bool carried_ = false;  // the text held stand-ins, now U+10FC00 + byte
};

}  // namespace

Result<ConfigurationFile> read_RecordJson(std::string_view text) {
    try {
        bool carried = false;
        const Json j = Json::parse(carry_Escapes(text, carried));
        return JsonReader(carried).record(j);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        if (const auto p = what.find("] "); p != std::string::npos) what.erase(0, p + 2);
        return fail(Category::Malformed, std::move(what));
    } catch (const Refused& r) {
        return fail(Category::Malformed, r.message);
    } catch (const std::bad_alloc& e) {
        return fail(Category::TooLarge, e.what());
    } catch (const std::exception& e) {
        return fail(Category::Malformed, e.what());
    }
}

}  // namespace QJ_Language
