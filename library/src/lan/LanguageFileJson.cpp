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

template <typename Entry>
Json entry_Json(const Entry& e) {
    return Json{{"iniID", e.iniID}, {"Name", e.Name}, {"modified", e.modified != False}};
}

std::string dump_Json(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// One JSON object, streamed element by element so a large file does not need
// a second, much larger tree in memory. Every array element is on a line of
// its own.
}  // namespace

void write_RecordJson(const ConfigurationFile& db, std::ostream& out) {
    out << "{\n  \"LanguageFileName\": " << dump_Json(db.LanguageFileName)
        << ",\n  \"UpdateDate\": " << dump_Json(db.UpdateDate)
        << ",\n  \"version\": " << dump_Json(db.version);
    auto array = [&](const char* name, const auto& elements, auto&& to_json) {
        out << ",\n  \"" << name << "\": [";
        const char* sep = "\n    ";
        for (const auto& e : elements) {
            out << sep << dump_Json(to_json(e));
            sep = ",\n    ";
        }
        out << (elements.empty() ? "]" : "\n  ]");
    };
    array("indexes", db.indexes, [](const auto& e) { return entry_Json(e); });
    array("Languages", db.Languages, [](const auto& e) { return entry_Json(e); });
    array("Translations", db.Translations, [](const Translations& t) {
        return Json{{"Language", entry_Json(t.Language)},
                    {"Object", entry_Json(t.Object)},
                    {"modified", t.modified != False},
                    {"value", t.value}};
    });
    out << "\n}\n";
}

namespace {

// Reads the JSON form back; every key of the shape is required and no other
// is accepted, so a misspelt key is an error rather than a silent default.
class JsonReader {
public:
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
        return v.get<std::string>();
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
};

}  // namespace

Result<ConfigurationFile> read_RecordJson(std::string_view text) {
    try {
        const Json j = Json::parse(text);
        return JsonReader().record(j);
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
