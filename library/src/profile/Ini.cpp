/*
 * Keeps the numbered sections of a language file, where Indexes maps numbers to object names and
 * back and Languages maps numbers to language names, and reads the keyword sections of a config
 * file. Counts and next and last numbers come from reading keys 1, 2, 3, ... under a ReadScope, so
 * the file is checked once per scan, not once per key. Keyword lists are built from the key names
 * the file has, checked against its stated Number. All reads and writes go through read_Parameter
 * and write_Parameter.
 */
#include "QJ_Language/Ini.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <utility>

#include "QJ_Language/Codepage.h"
#include "QJ_Language/Profile.h"
#include "QJ_Language/Version.h"
#include "profile/ProfileStore.h"
#include "qj/Ascii.h"
#include "qj/LocalTime.h"
#include "text/VbNumber.h"

namespace QJ_Language {

namespace {

constexpr const char* kIndexes = "Indexes";
constexpr const char* kLanguages = "Languages";
constexpr const char* kInfo = "QJ_LanguageInfo";
// k runs as a 64-bit value up to this bound, so ++k past the largest int32 cannot overflow.
constexpr std::int64_t kMaxNumber = std::numeric_limits<std::int32_t>::max();
// The numbered scans give up after this many blank keys.
constexpr int kBlankBudget = 1000;

// Numbers are decimal text; empty text or anything that is not a whole
// 32-bit number reads as 0.
// Numbers convert as every other index text does; anything that does not
// convert (empty, not a number, too large) reads as 0.
std::int32_t to_Number(const std::string& text) {
    std::int32_t n = 0;
    return convert_Long(text, n) == LongConversion::Ok ? n : 0;
}

struct Scan {
    std::int32_t count = 0;
    std::int32_t last = 0;
};

// Keys 1, 2, 3, ... until the 1001st blank one, blanks counted over the
// whole scan.
Scan scan_Numbered(const std::string& file, const char* section) {
    // Inside the scope the store checks the file once, so every key read reuses one parsed copy.
    profile::ReadScope scope;
    Scan s;
    int blanks = 0;
    for (std::int64_t k = 1; k <= kMaxNumber; ++k) {
        if (qj::is_Blank(read_Parameter(file, section, std::to_string(k)))) {
            // Blanks need not be consecutive: with keys 1, 2 and 5 set, the 1001st blank is key
            // 1004 and the result is count 3, last 5; any key set past that point is never seen.
            if (++blanks > kBlankBudget) break;
        } else {
            ++s.count;
            s.last = static_cast<std::int32_t>(k);
        }
    }
    return s;
}

std::int32_t next_Numbered(std::int32_t last, const std::string& file, const char* section) {
    profile::ReadScope scope;
    std::int64_t k = static_cast<std::int64_t>(last) + 1;
    // A negative Last starts at key 1; Last = INT32_MAX puts k past the bound, so 0 is returned.
    if (k <= 0) k = 1;
    int blanks = 0;
    for (; k <= kMaxNumber; ++k) {
        if (!qj::is_Blank(read_Parameter(file, section, std::to_string(k))))
            return static_cast<std::int32_t>(k);
        // Blanks here are consecutive, since a set key returns at once; 0 means there is no next
        // key.
        if (++blanks > kBlankBudget) return 0;
    }
    return 0;
}

std::int32_t first_Blank(const std::string& file, const char* section) {
    profile::ReadScope scope;
    // No blank budget applies; k stops at INT32_MAX without reading that key, so a file set up to
    // INT32_MAX - 1 yields INT32_MAX.
    std::int64_t k = 1;
    while (k < kMaxNumber && !qj::is_Blank(read_Parameter(file, section, std::to_string(k)))) ++k;
    return static_cast<std::int32_t>(k);
}

// A key name that is the number k, 1 <= k <= n, as the lookup of key k
// finds it: decimal digits without a leading zero.
bool is_Canonical(const std::string& name, std::int32_t n, std::int32_t& k) {
    // Ten digits at most keep stoll within range before v is checked against 1..n.
    if (name.empty() || name.size() > 10 || name[0] == '0') return false;
    for (char c : name)
        if (c < '0' || c > '9') return false;
    const std::int64_t v = std::stoll(name);
    if (v < 1 || v > n) return false;
    k = static_cast<std::int32_t>(v);
    return true;
}

// Only the keys the section has are read, never 1..Number one by one: the
// cost follows the file, not the number it states.
KeywordList keyword_List(const std::string& file, const char* section) {
    // One scope covers the key-name listing and every value read below, so all of them see the
    // same checked copy of the file.
    profile::ReadScope scope;
    KeywordList list;
    // A Number that is zero, negative or does not convert returns a list without entries.
    list.number = to_Number(read_Parameter(file, section, kKeywordsNumberKey));
    if (list.number <= 0) return list;
    std::vector<std::pair<std::int32_t, std::string>> present;
    const auto cp = Codepage::current();
    for (std::string& name : profile::ProfileStore::shared().key_Names(cp->encode(section), file)) {
        std::int32_t k = 0;
        if (is_Canonical(name, list.number, k)) present.emplace_back(k, std::move(name));
    }
    std::sort(present.begin(), present.end());
    // A number written twice is one key: the lookup finds its first line.
    present.erase(std::unique(present.begin(), present.end(),
                              [](const auto& a, const auto& b) { return a.first == b.first; }),
                  present.end());
    list.entries.reserve(present.size());
    for (const auto& [k, name] : present) list.entries.push_back(read_Parameter(file, section, name));
    // Example: Number 5 with keys 1, 2, 2, 4 and 7 keeps 1, 2, 4 (7 exceeds Number, and the
    // repeated 2 counts once), so there are 3 entries and missing is 2.
    list.missing = static_cast<std::int64_t>(list.number) - static_cast<std::int64_t>(list.entries.size());
    return list;
}

bool keyword_In(const std::string& keyword, const std::string& file, const char* section) {
    const KeywordList list = keyword_List(file, section);
    // Both sides are lower-cased, and a present key with an empty value also matches an empty
    // keyword.
    const std::string wanted = lower_Case(keyword);
    // The lookup reads keys 1..Number, so a key the section lacks reads as "".
    if (wanted.empty() && list.missing > 0) return true;
    for (const std::string& entry : list.entries)
        if (lower_Case(entry) == wanted) return true;
    return false;
}

std::string format_Now(std::chrono::system_clock::time_point now) {
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const std::tm local = qj::local_Time(t).fields;
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

}  // namespace

Ini::Ini(Clock clock) : clock_(std::move(clock)) {
    // A null clock falls back to the system clock, so clock_() is always callable.
    if (!clock_) clock_ = [] { return std::chrono::system_clock::now(); };
}

void Ini::writeQJLanguageInfos(const std::string& LanguageFileName) {
    // Three separate file writes; their Flags are ignored, so one that fails does not stop the
    // others.
    write_Parameter(LanguageFileName, kInfo, "HP", kHomePage);
    write_Parameter(LanguageFileName, kInfo, "QJ_Language", kVersion);
    write_Parameter(LanguageFileName, kInfo, "Lan file updated on", format_Now(clock_()));
}

std::int32_t Ini::get_NumberOfObjects(const std::string& LanguageFileName) {
    return scan_Numbered(LanguageFileName, kIndexes).count;
}

std::int32_t Ini::get_NextObject(std::int32_t Last, const std::string& LanguageFileName) {
    return next_Numbered(Last, LanguageFileName, kIndexes);
}

std::int32_t Ini::get_NextLanguage(std::int32_t Last, const std::string& LanguageFileName) {
    return next_Numbered(Last, LanguageFileName, kLanguages);
}

std::int32_t Ini::get_NumberOfLanguages(const std::string& LanguageFileName) {
    return scan_Numbered(LanguageFileName, kLanguages).count;
}

std::int32_t Ini::get_FirstAvailableIndex(const std::string& LanguageFileName) {
    return first_Blank(LanguageFileName, kIndexes);
}

std::int32_t Ini::get_LastIndex(const std::string& LanguageFileName) {
    return scan_Numbered(LanguageFileName, kIndexes).last;
}

std::int32_t Ini::get_FirstAvailableLanguageIndex(const std::string& LanguageFileName) {
    return first_Blank(LanguageFileName, kLanguages);
}

Flag Ini::exists_KeywordInstr(const std::string& Keyword, const std::string& ConfigIniFileName) {
    return keyword_In(Keyword, ConfigIniFileName, kKeywordsInstrSection) ? True : False;
}

std::int32_t Ini::get_KeywordsNumberInstr(const std::string& ConfigIniFileName) {
    return to_Number(read_Parameter(ConfigIniFileName, kKeywordsInstrSection, kKeywordsNumberKey));
}

Flag Ini::exists_KeywordSeparated(const std::string& Keyword, const std::string& ConfigIniFileName) {
    return keyword_In(Keyword, ConfigIniFileName, kKeywordsSeparatedSection) ? True : False;
}

std::int32_t Ini::get_KeywordsNumberSeparated(const std::string& ConfigIniFileName) {
    return to_Number(read_Parameter(ConfigIniFileName, kKeywordsSeparatedSection, kKeywordsNumberKey));
}

KeyValues keyword_ListValues(const std::vector<std::string>& words) {
    KeyValues values;
    values.reserve(words.size() + 1);
    // Example: {"if", "then"} gives Number=2, 1=if, 2=then, with the Number pair first.
    values.emplace_back(kKeywordsNumberKey, std::to_string(words.size()));
    for (std::size_t i = 0; i < words.size(); ++i) values.emplace_back(std::to_string(i + 1), words[i]);
    return values;
}

KeywordList Ini::get_KeywordsInstr(const std::string& ConfigIniFileName) {
    return keyword_List(ConfigIniFileName, kKeywordsInstrSection);
}

KeywordList Ini::get_KeywordsSeparated(const std::string& ConfigIniFileName) {
    return keyword_List(ConfigIniFileName, kKeywordsSeparatedSection);
}

std::string Ini::get_ObjectName(std::int32_t Index, const std::string& LanguageFileName) {
    return read_Parameter(LanguageFileName, kIndexes, std::to_string(Index));
}

std::int32_t Ini::get_ObjectIndex(const std::string& ObjectName, const std::string& LanguageFileName) {
    // Reverse lookup of the name=number key; an absent name or a non-numeric value gives 0.
    return to_Number(read_Parameter(LanguageFileName, kIndexes, ObjectName));
}

std::string Ini::get_LanguageName(std::int32_t Index, const std::string& LanguageFileName) {
    return read_Parameter(LanguageFileName, kLanguages, std::to_string(Index));
}

std::string Ini::get_Value(const std::string& LanguageFileName, const std::string& Language,
                           std::int32_t Index) {
    return read_Parameter(LanguageFileName, Language, std::to_string(Index));
}

void Ini::set_Index(const std::string& Parameter, std::int32_t Index, const std::string& LanguageFileName) {
    // Indexes holds both name=number and number=name; the "#reserved" marker claims only its
    // number and gets no name key.
    if (Parameter != "#reserved")
        write_Parameter(LanguageFileName, kIndexes, Parameter, std::to_string(Index));
    write_Parameter(LanguageFileName, kIndexes, std::to_string(Index), Parameter);
}

void Ini::delete_(const std::string& LanguageFileName, const std::string& Application,
                  const std::string& Parameter) {
    // If either name is empty, the file is left untouched; the delete's outcome is dropped here,
    // but profile_LastWriteError still reports it.
    if (Parameter.empty() || Application.empty()) return;
    delete_Key(LanguageFileName, Application, Parameter);
}

}  // namespace QJ_Language
