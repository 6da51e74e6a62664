#pragma once
// Single questions answered straight from profile files: the profile-form
// language file (sections Indexes, Languages, one per language,
// QJ_LanguageInfo) and the keyword lists of the add-in's configuration file.
// Every read goes through read_Parameter, every write through write_Parameter.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "QJ_Language/Export.h"
#include "QJ_Language/Profile.h"
#include "QJ_Language/Records.h"

namespace QJ_Language {

// The layout of a keyword list in config.ini, known here alone: a section of
// its own, the count under "Number", the words under "1" to that count.
inline constexpr const char* kKeywordsInstrSection = "KeywordsInstr";
inline constexpr const char* kKeywordsSeparatedSection = "KeywordsSeparated";
inline constexpr const char* kKeywordsNumberKey = "Number";
// The keys and values that store `words` as one list, Number first.
QJ_LANGUAGE_EXPORT KeyValues keyword_ListValues(const std::vector<std::string>& words);

// A keyword list as config.ini holds it: the values of keys 1..Number that
// the section has, in key order. A key the section lacks is no entry:
// `missing` counts them, so a Number larger than the list (hand-edited, or
// hostile) costs nothing and reads as no empty keyword.
struct KeywordList {
    std::vector<std::string> entries;
    std::int32_t number = 0;   // the list's "Number"
    std::int64_t missing = 0;  // keys 1..number absent from the section
};

class QJ_LANGUAGE_EXPORT Ini {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // clock: the "now" that writeQJLanguageInfos stamps; the system clock
    // when empty.
    explicit Ini(Clock clock = {});

    void writeQJLanguageInfos(const std::string& LanguageFileName);
    std::int32_t get_NumberOfObjects(const std::string& LanguageFileName);
    std::int32_t get_NextObject(std::int32_t Last, const std::string& LanguageFileName);
    std::int32_t get_NextLanguage(std::int32_t Last, const std::string& LanguageFileName);
    std::int32_t get_NumberOfLanguages(const std::string& LanguageFileName);
    std::int32_t get_FirstAvailableIndex(const std::string& LanguageFileName);
    std::int32_t get_LastIndex(const std::string& LanguageFileName);
    std::int32_t get_FirstAvailableLanguageIndex(const std::string& LanguageFileName);
    Flag exists_KeywordInstr(const std::string& Keyword, const std::string& ConfigIniFileName);
    std::int32_t get_KeywordsNumberInstr(const std::string& ConfigIniFileName);
    Flag exists_KeywordSeparated(const std::string& Keyword, const std::string& ConfigIniFileName);
    std::int32_t get_KeywordsNumberSeparated(const std::string& ConfigIniFileName);
    // Both read in time linear in the file's size, whatever Number says.
    KeywordList get_KeywordsInstr(const std::string& ConfigIniFileName);
    KeywordList get_KeywordsSeparated(const std::string& ConfigIniFileName);
    std::string get_ObjectName(std::int32_t Index, const std::string& LanguageFileName);
    std::int32_t get_ObjectIndex(const std::string& ObjectName, const std::string& LanguageFileName);
    std::string get_LanguageName(std::int32_t Index, const std::string& LanguageFileName);
    std::string get_Value(const std::string& LanguageFileName, const std::string& Language,
                          std::int32_t Index);
    void set_Index(const std::string& Parameter, std::int32_t Index, const std::string& LanguageFileName);
    // The operation "delete" (a reserved word here): removes key Parameter of
    // section Application; nothing, silently, when either is "".
    void delete_(const std::string& LanguageFileName, const std::string& Application,
                 const std::string& Parameter);

    // The value of "HP" in QJ_LanguageInfo.
    static constexpr const char* kHomePage = "https://qj-language.example";

private:
    Clock clock_;
};

}  // namespace QJ_Language
