#pragma once
// The database operations, written once over a "store" that answers the
// first-match lookups: LinearStore scans a record (Admin, any record a caller
// passes), Database::Impl answers from hash maps. Both therefore build the
// same records step for step; only the lookups differ.
//
// A store offers:
//   const ConfigurationFile& rec() const;
//   int32 first_IndexNamed(string_view), first_IndexNumbered(int32),
//         first_AvailableIndex(),
//         first_LanguageNamed(string_view), first_LanguageNumbered(int32),
//         first_AvailableLanguage(),
//         first_TranslationOf(int32 ObjectIniID, string_view Language),
//         first_TranslationNamed(string_view ObjectName, string_view Language);
//   (positions, -1 when none; the "first available" numbers as the operations
//   of the same name answer them)
//   void append_Index(indexes), renumber_Index(int32 pos, int32 iniID),
//        append_Language(Languages), append_Translation(Translations),
//        assign_Translation(int32 pos, Translations),
//        append_TranslationLike(int32 pos, Languages, string value): a copy of
//        the translation at pos with another Language and value.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "QJ_Language/Error.h"
#include "QJ_Language/ParameterName.h"
#include "QJ_Language/Records.h"
#include "qj/Ascii.h"

namespace QJ_Language::detail {

inline constexpr std::string_view kReserved = "#reserved";

// One more than the largest number (taken as 0 when below 1); 1 for none; 0
// when the next number would not fit (the lookup's neutral answer).
inline std::int32_t next_Number(bool any, std::int32_t largest) {
    if (!any) return 1;
    if (largest < 1) largest = 0;
    if (largest == std::numeric_limits<std::int32_t>::max()) return 0;
    return largest + 1;
}

// Slot text to a 32-bit number the way the runtime's CLng converts a string:
// surrounding blanks, sign, decimals rounded half to even, exponent, &H/&O.
// Throws Error 13 (not a number) or 6 (out of range).
std::int32_t convert_Slot(std::string_view slot);

Flag include_Property(std::string_view PropertyName);
std::string listing_Indexes(const ConfigurationFile& db);
std::string listing_Translations(const ConfigurationFile& db);
// delete_Index on a record: filter both arrays, then validate.
ConfigurationFile delete_Index_record(std::int32_t iniID, ConfigurationFile db);

template <class S>
void set_Index(S& s, const std::string& Parameter, std::int32_t Index) {
    const std::int32_t p = Parameter == kReserved ? -1 : s.first_IndexNamed(Parameter);
    if (p < 0)
        s.append_Index(indexes{Index, Parameter, False});
    else
        s.renumber_Index(p, Index);
}

template <class S>
void set_Language(S& s, const std::string& Language) {
    if (s.first_LanguageNamed(Language) >= 0) return;
    s.append_Language(Languages{s.first_AvailableLanguage(), Language, False});
}

template <class S>
void append_Info(S& s, const std::string& VBProject, const std::string& VBComponent,
                 const std::string& VBControl, const std::string& Property, const std::string& value,
                 const std::string& Language) {
    if (qj::is_Blank(value) || s.rec().LanguageFileName.empty()) return;
    const std::string param = parameter_Name(VBProject, VBComponent, VBControl, Property);
    const std::int32_t existing = s.first_IndexNamed(param);
    std::int32_t id = existing >= 0 ? s.rec().indexes[static_cast<std::size_t>(existing)].iniID : 0;
    if (id == 0) id = s.first_AvailableIndex();
    set_Index(s, param, id);
    set_Language(s, Language);

    const auto& rec = s.rec();
    const std::int32_t target = s.first_TranslationNamed(param, Language);
    Translations t;
    if (target >= 0) t.modified = rec.Translations[static_cast<std::size_t>(target)].modified;
    t.Language = rec.Languages[static_cast<std::size_t>(s.first_LanguageNamed(Language))];
    t.Object = rec.indexes[static_cast<std::size_t>(s.first_IndexNamed(param))];
    t.value = value;
    if (target >= 0)
        s.assign_Translation(target, std::move(t));
    else
        s.append_Translation(std::move(t));
}

template <class S>
void append_Slot(S& s, const std::string& Slot, const std::string& value, const std::string& Language) {
    if (qj::is_Blank(value) || s.rec().LanguageFileName.empty()) return;
    const std::int32_t n = convert_Slot(Slot);  // throws before anything changes
    set_Index(s, std::string(kReserved), n);
    set_Language(s, Language);
    const auto& rec = s.rec();
    Translations t;
    t.Language = rec.Languages[static_cast<std::size_t>(s.first_LanguageNamed(Language))];
    t.Object = rec.indexes[static_cast<std::size_t>(s.first_IndexNumbered(n))];
    t.value = value;
    s.append_Translation(std::move(t));
}

template <class S>
void update_Slot(S& s, const std::string& Slot, const std::string& value, const std::string& Language) {
    if (s.rec().LanguageFileName.empty()) return;
    set_Language(s, Language);
    std::int32_t n = 0;
    try {
        n = convert_Slot(Slot);
    } catch (const Error&) {
        return;  // the database as it then stands: with the language added
    }
    const Languages language = s.rec().Languages[static_cast<std::size_t>(s.first_LanguageNamed(Language))];
    const std::int32_t target = s.first_TranslationOf(n, Language);
    if (target >= 0) {
        Translations t = s.rec().Translations[static_cast<std::size_t>(target)];
        t.Language = language;
        t.value = value;
        s.assign_Translation(target, std::move(t));
        return;
    }
    // A new translation of slot n: copy the one of the first language that has
    // it, so it carries the text's Object.
    std::int32_t c = -1;
    for (const auto& l : s.rec().Languages) {
        c = s.first_TranslationOf(n, l.Name);
        if (c >= 0) break;
    }
    if (c >= 0) {
        s.append_TranslationLike(c, language, value);
        return;
    }
    // No language has it: the text is the index entry numbered n, added as a
    // numbered text when there is none (never another text's Object).
    std::int32_t ix = s.first_IndexNumbered(n);
    if (ix < 0) {
        set_Index(s, std::string(kReserved), n);
        ix = s.first_IndexNumbered(n);
    }
    Translations t;
    t.Object = s.rec().indexes[static_cast<std::size_t>(ix)];
    t.Language = language;
    t.value = value;
    s.append_Translation(std::move(t));
}

template <class S>
std::string get_Translated(const S& s, std::string_view Language, std::int32_t Index,
                           Flag GetDefaultLanguageValue) {
    const auto& rec = s.rec();
    if (rec.Translations.empty()) return {};
    std::int32_t p = s.first_TranslationOf(Index, Language);
    if (p < 0 && GetDefaultLanguageValue != False && !rec.Languages.empty() &&
        !rec.Languages.front().Name.empty())
        p = s.first_TranslationOf(Index, rec.Languages.front().Name);
    return p >= 0 ? rec.Translations[static_cast<std::size_t>(p)].value : std::string();
}

template <class S>
indexes get_Index(const S& s, std::string_view Parameter) {
    const std::int32_t p = s.first_IndexNamed(Parameter);
    return p >= 0 ? s.rec().indexes[static_cast<std::size_t>(p)] : indexes{};
}

template <class S>
indexes get_IndexBYindex(const S& s, std::int32_t iniID) {
    const std::int32_t p = s.first_IndexNumbered(iniID);
    return p >= 0 ? s.rec().indexes[static_cast<std::size_t>(p)] : indexes{};
}

template <class S>
std::string get_LanguageName(const S& s, std::int32_t iniID) {
    const std::int32_t p = s.first_LanguageNumbered(iniID);
    return p >= 0 ? s.rec().Languages[static_cast<std::size_t>(p)].Name : std::string();
}

inline std::string default_Language(const ConfigurationFile& db) {
    return db.Languages.empty() ? std::string() : db.Languages.front().Name;
}

inline std::int32_t count_Of(std::size_t n) {
    return static_cast<std::int32_t>(n);
}

}  // namespace QJ_Language::detail
