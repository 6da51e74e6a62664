/*
 * Converts a language database record between the library's form (UTF-8 strings, vectors) and the
 * type library's form (BSTRs, SAFEARRAYs of records), and deep-copies and frees the latter.
 * Reading wraps each failure in field names on the way out: text_Of adds the field, within adds
 * the nested record, and the array loops add the element's place. Each writer builds into a zeroed
 * local record and assigns to its output only after everything succeeded. On failure the writer
 * frees the partly built record with clear_Com or destroy_Array and then rethrows.
 */
#include "RecordConvert.h"

#include <climits>
#include <new>
#include <string>
#include <vector>

#include "BstrText.h"
#include "QJ_Language/Error.h"

namespace QJ_Language::com {

namespace {

// ---- reading a caller's record ----------------------------------------------

// A field's text. A refusal names the field; a caller further out puts the
// record's place in front (the names are only built for a refusal: this runs
// once for every string of a database).
std::string text_Of(BSTR text, const char* field) {
    try {
        return utf8_Of(text);
    } catch (const Error& e) {
        // Keeps the error's number and only prefixes its description, e.g. "Name: " followed by
        // the conversion's own text.
        throw Error(e.number(), std::string(field) + ": " + e.description());
    }
}

// Passes the body's result through and prefixes a caught Error's description with `place` and a
// dot. Nesting builds a path: text_Of's "Name: …" inside within("Language") becomes
// "Language.Name: …".
template <typename Body>
auto within(const std::string& place, Body&& body) {
    try {
        return body();
    } catch (const Error& e) {
        throw Error(e.number(), place + "." + e.description());
    }
}

// Always throws, so callers need no else branch after a refusal.
[[noreturn]] void refuse(const std::string& field, const std::string& why) {
    throw Error(kErrInvalidCall, field + ": " + why);
}

// Any nonzero VARIANT_BOOL counts as True, not only VARIANT_TRUE (-1).
Flag flag_Of(VARIANT_BOOL b) {
    return b ? True : False;
}

// Holds a caller's array's data for reading.
class ArrayAccess {
public:
    // A null array leaves count 0 and no data, so loops over it run zero times. The element size
    // must equal the layout compiled here because elements are read by casting the raw data. An
    // empty array is never accessed, so the destructor has nothing to release.
    ArrayAccess(SAFEARRAY* array, const GUID& type, std::size_t element_size, bool replaceable,
                const std::string& field)
        : array_(array) {
        if (!array) return;
        if (array->cDims != 1)
            refuse(field,
                   "an array of " + std::to_string(array->cDims) + " dimensions, where one is expected");
        IRecordInfo* info = nullptr;
        const bool typed =
            (array->fFeatures & FADF_RECORD) && SUCCEEDED(SafeArrayGetRecordInfo(array, &info));
        const bool right = typed && is_Record(info, type);
        // SafeArrayGetRecordInfo hands back a reference; it is released here on every path, before
        // any refusal throws.
        if (info) info->Release();
        if (!right || array->cbElements != element_size)
            refuse(field, "the array does not hold records of this type");
        if (replaceable && (array->cLocks != 0 ||
                            (array->fFeatures & (FADF_AUTO | FADF_STATIC | FADF_EMBEDDED | FADF_FIXEDSIZE))))
            refuse(field, "the array is locked or fixed, so it cannot be replaced");
        count_ = array->rgsabound[0].cElements;
        if (count_ == 0) return;
        void* data = nullptr;
        const HRESULT hr = SafeArrayAccessData(array, &data);
        if (FAILED(hr) || !data) refuse(field, "the array's data cannot be read");
        // data_ is set only after access succeeded, and the destructor unaccesses only when data_
        // is set. This pairs each SafeArrayAccessData with exactly one SafeArrayUnaccessData.
        data_ = data;
    }
    ~ArrayAccess() {
        if (data_) SafeArrayUnaccessData(array_);
    }
    // Not copyable, so the array's data is unaccessed at most once.
    ArrayAccess(const ArrayAccess&) = delete;
    ArrayAccess& operator=(const ArrayAccess&) = delete;

    template <class T>
    [[nodiscard]] const T* elements() const {
        return static_cast<const T*>(data_);
    }
    [[nodiscard]] ULONG count() const { return count_; }

private:
    SAFEARRAY* array_;
    void* data_ = nullptr;
    ULONG count_ = 0;
};

// E.g. at("indexes", 3) gives "ConfigurationFile.indexes(3)"; i counts from 0 whatever the array's
// lower bound.
std::string at(const char* array, ULONG i) {
    return std::string("ConfigurationFile.") + array + "(" + std::to_string(i) + ")";
}

template <class Entry, class ComEntry>
Entry entry_From(const ComEntry& in) {
    // Serves every entry type with iniID, Name and modified fields; only the Name conversion can
    // throw.
    return Entry{in.iniID, text_Of(in.Name, "Name"), flag_Of(in.modified)};
}

template <class Entry, class ComEntry>
std::vector<Entry> entries_From(SAFEARRAY* array, const GUID& type, bool replaceable, const char* name) {
    // `access` lives until the function returns, keeping the caller's data accessed while its
    // elements are read.
    ArrayAccess access(array, type, sizeof(ComEntry), replaceable, std::string("ConfigurationFile.") + name);
    std::vector<Entry> out;
    out.reserve(access.count());
    const ComEntry* items = access.elements<ComEntry>();
    for (ULONG i = 0; i < access.count(); ++i) {
        try {
            out.push_back(entry_From<Entry>(items[i]));
        } catch (const Error& e) {
            // A bad Name in the fourth element reads "ConfigurationFile.indexes(3).Name: …".
            throw Error(e.number(), at(name, i) + "." + e.description());
        }
    }
    return out;
}

// Translations nest two entries, so each is wrapped in its own place. A bad Object name in element
// 2 reads "ConfigurationFile.Translations(2).Object.Name: …".
std::vector<QJ_Language::Translations> translations_From(SAFEARRAY* array, bool replaceable) {
    ArrayAccess access(array, kGuid_Translations, sizeof(::Translations), replaceable,
                       "ConfigurationFile.Translations");
    std::vector<QJ_Language::Translations> out;
    out.reserve(access.count());
    const ::Translations* items = access.elements<::Translations>();
    for (ULONG i = 0; i < access.count(); ++i) {
        try {
            QJ_Language::Translations t;
            t.Language =
                within("Language", [&] { return entry_From<QJ_Language::Languages>(items[i].Language); });
            t.Object = within("Object", [&] { return entry_From<QJ_Language::indexes>(items[i].Object); });
            t.modified = flag_Of(items[i].modified);
            t.value = text_Of(items[i].value, "value");
            out.push_back(std::move(t));
        } catch (const Error& e) {
            throw Error(e.number(), at("Translations", i) + "." + e.description());
        }
    }
    return out;
}

// ---- building a record for a caller -----------------------------------------

BSTR new_Bstr(const std::string& text) {
    BSTR out = nullptr;
    // A failed to_Bstr becomes std::bad_alloc, which the writers' cleanup paths and on_Record
    // treat as an allocation failure.
    if (FAILED(to_Bstr(text, &out))) throw std::bad_alloc();
    return out;
}

template <class ComEntry, class Entry>
void entry_To(const Entry& in, ComEntry& out) {
    // The new Name BSTR is owned by `out`; any previous Name is overwritten, not freed, so callers
    // pass zeroed records.
    out.iniID = in.iniID;
    out.Name = new_Bstr(in.Name);
    out.modified = in.modified ? VARIANT_TRUE : VARIANT_FALSE;
}

// SysFreeString ignores a null string, and zeroing afterwards makes a second clear free nothing.
void clear_Entry(::indexes& e) {
    SysFreeString(e.Name);
    e = ::indexes{};
}
void clear_Entry(::Languages& e) {
    SysFreeString(e.Name);
    e = ::Languages{};
}
void clear_Entry(::Translations& e) {
    SysFreeString(e.Language.Name);
    SysFreeString(e.Object.Name);
    SysFreeString(e.value);
    e = ::Translations{};
}

void fill(const QJ_Language::indexes& in, ::indexes& out) {
    entry_To(in, out);
}
void fill(const QJ_Language::Languages& in, ::Languages& out) {
    entry_To(in, out);
}
void fill(const QJ_Language::Translations& in, ::Translations& out) {
    entry_To(in.Language, out.Language);
    entry_To(in.Object, out.Object);
    out.modified = in.modified ? VARIANT_TRUE : VARIANT_FALSE;
    // If this allocation throws, the two names already set stay in `out` and are freed by the
    // caller's cleanup.
    out.value = new_Bstr(in.value);
}

// Frees the elements' strings, then the array (whose own clearing then finds
// nothing left to free).
template <class ComEntry>
void destroy_Array(SAFEARRAY*& array) {
    // An array that is empty or cannot be accessed is destroyed without its elements being cleared
    // here.
    if (!array) return;
    void* data = nullptr;
    if (array->rgsabound[0].cElements != 0 && SUCCEEDED(SafeArrayAccessData(array, &data)) && data) {
        auto* items = static_cast<ComEntry*>(data);
        for (ULONG i = 0; i < array->rgsabound[0].cElements; ++i) clear_Entry(items[i]);
        SafeArrayUnaccessData(array);
    }
    SafeArrayDestroy(array);
    // The caller's pointer is nulled so its record no longer refers to the freed array.
    array = nullptr;
}

// A new array of records, lower bound 0, or none for an empty vector. Throws
// with nothing allocated.
template <class ComEntry, class Entry>
SAFEARRAY* array_To(const std::vector<Entry>& in, IRecordInfo* type) {
    // An empty vector leaves as no array at all.
    if (in.empty()) return nullptr;
    SAFEARRAYBOUND bound{static_cast<ULONG>(in.size()), 0};
    // A count beyond ULONG cannot be a SAFEARRAY bound and is reported as an allocation failure.
    if (in.size() > ULONG_MAX) throw std::bad_alloc();
    // The array carries the given description (the server's RecordInfo), so whoever later frees or
    // copies it goes through that description.
    SAFEARRAY* array = SafeArrayCreateEx(VT_RECORD, 1, &bound, type);
    if (!array) throw std::bad_alloc();
    void* data = nullptr;
    if (FAILED(SafeArrayAccessData(array, &data))) {
        SafeArrayDestroy(array);
        throw std::bad_alloc();
    }
    auto* items = static_cast<ComEntry*>(data);
    try {
        for (std::size_t i = 0; i < in.size(); ++i) {
            // The element is zeroed before filling, so if fill throws half-way its unset fields
            // are null and freeing them is harmless.
            items[i] = ComEntry{};
            fill(in[i], items[i]);
        }
    } catch (...) {
        // Unaccessed first because destroy_Array takes its own access, and SafeArrayDestroy
        // refuses an array that is still locked.
        SafeArrayUnaccessData(array);
        destroy_Array<ComEntry>(array);
        throw;
    }
    SafeArrayUnaccessData(array);
    return array;
}

}  // namespace

// Both strings are wrapped so that a refusal reads "ConfigurationFile.version: …"; the arrays add
// their own prefix inside entries_From and translations_From.
QJ_Language::ConfigurationFile from_Com(const ::ConfigurationFile& in, bool replaceable) {
    QJ_Language::ConfigurationFile out;
    out.LanguageFileName =
        within("ConfigurationFile", [&] { return text_Of(in.LanguageFileName, "LanguageFileName"); });
    out.UpdateDate = in.UpdateDate;
    out.version = within("ConfigurationFile", [&] { return text_Of(in.version, "version"); });
    out.indexes =
        entries_From<QJ_Language::indexes, ::indexes>(in.indexes, kGuid_indexes, replaceable, "indexes");
    out.Languages = entries_From<QJ_Language::Languages, ::Languages>(in.Languages, kGuid_Languages,
                                                                      replaceable, "Languages");
    out.Translations = translations_From(in.Translations, replaceable);
    return out;
}

// Every step tolerates null members, and the final zeroing leaves the record ready to be filled
// again.
void clear_Com(::ConfigurationFile& record) {
    SysFreeString(record.LanguageFileName);
    SysFreeString(record.version);
    destroy_Array<::indexes>(record.indexes);
    destroy_Array<::Languages>(record.Languages);
    destroy_Array<::Translations>(record.Translations);
    record = ::ConfigurationFile{};
}

void clear_Com(::indexes& entry) {
    clear_Entry(entry);
}
void clear_Com(::Languages& entry) {
    clear_Entry(entry);
}
void clear_Com(::Translations& entry) {
    clear_Entry(entry);
}

namespace {

// Null stays null; the copy goes by length, so embedded null characters are kept.
BSTR copy_Text(BSTR text) {
    if (!text) return nullptr;
    BSTR out = SysAllocStringLen(text, SysStringLen(text));
    if (!out) throw std::bad_alloc();
    return out;
}

template <class ComEntry>
void copy_Entry(const ComEntry& from, ComEntry& to) {
    // Built locally so that `to` changes only after the copy succeeded; only the Name allocation
    // can throw.
    ComEntry made{from.iniID, copy_Text(from.Name), from.modified};
    to = made;
}

template <class ComEntry>
SAFEARRAY* copy_Array(SAFEARRAY* from, const char* name) {
    if (!from) return nullptr;
    const std::string field = std::string("ConfigurationFile.") + name;
    if (from->cDims != 1) refuse(field, "an array of " + std::to_string(from->cDims) + " dimensions");
    IRecordInfo* info = nullptr;
    if (!(from->fFeatures & FADF_RECORD) || FAILED(SafeArrayGetRecordInfo(from, &info)) ||
        from->cbElements != sizeof(ComEntry)) {
        if (info) info->Release();
        refuse(field, "the array does not hold records of this type");
    }
    SAFEARRAYBOUND bound = from->rgsabound[0];
    SAFEARRAY* to = SafeArrayCreateEx(VT_RECORD, 1, &bound, info);
    // The reference from SafeArrayGetRecordInfo is dropped once the new array has been created
    // with it.
    info->Release();
    if (!to) throw std::bad_alloc();
    if (bound.cElements == 0) return to;
    const auto* source = static_cast<const ComEntry*>(from->pvData);
    auto* target = static_cast<ComEntry*>(to->pvData);
    try {
        // Each element goes through the matching copy_Com overload; on failure destroy_Array frees
        // the elements copied so far.
        for (ULONG i = 0; i < bound.cElements; ++i) copy_Com(source[i], target[i]);
    } catch (...) {
        destroy_Array<ComEntry>(to);
        throw;
    }
    return to;
}

}  // namespace

void copy_Com(const ::indexes& from, ::indexes& to) {
    copy_Entry(from, to);
}
void copy_Com(const ::Languages& from, ::Languages& to) {
    copy_Entry(from, to);
}
// Built in `made` and assigned only after both names and the value were copied; a failure frees
// whatever `made` already holds.
void copy_Com(const ::Translations& from, ::Translations& to) {
    ::Translations made{};
    try {
        copy_Entry(from.Language, made.Language);
        copy_Entry(from.Object, made.Object);
        made.modified = from.modified;
        made.value = copy_Text(from.value);
    } catch (...) {
        clear_Entry(made);
        throw;
    }
    to = made;
}

// `to` is overwritten without being freed, so a caller holding an old record clears it first, as
// RecordInfo::RecordCopy does.
void copy_Com(const ::ConfigurationFile& from, ::ConfigurationFile& to) {
    ::ConfigurationFile made{};
    try {
        made.LanguageFileName = copy_Text(from.LanguageFileName);
        made.UpdateDate = from.UpdateDate;
        made.version = copy_Text(from.version);
        made.indexes = copy_Array<::indexes>(from.indexes, "indexes");
        made.Languages = copy_Array<::Languages>(from.Languages, "Languages");
        made.Translations = copy_Array<::Translations>(from.Translations, "Translations");
    } catch (...) {
        clear_Com(made);
        throw;
    }
    to = made;
}

// The three arrays are created with the descriptions in `types`. On failure clear_Com frees the
// strings and any arrays already built.
void to_Com(const QJ_Language::ConfigurationFile& in, const EntryDescriptions& types,
            ::ConfigurationFile& out) {
    ::ConfigurationFile made{};
    try {
        made.LanguageFileName = new_Bstr(in.LanguageFileName);
        made.UpdateDate = in.UpdateDate;
        made.version = new_Bstr(in.version);
        made.indexes = array_To<::indexes>(in.indexes, types.indexes);
        made.Languages = array_To<::Languages>(in.Languages, types.languages);
        made.Translations = array_To<::Translations>(in.Translations, types.translations);
    } catch (...) {
        clear_Com(made);
        throw;
    }
    out = made;
}

// Only the Name allocation can throw, and `out` is left untouched if it does.
void to_Com(const QJ_Language::indexes& in, ::indexes& out) {
    ::indexes made{};
    entry_To(in, made);
    out = made;
}

// The new record is built before the target is cleared; clearing and assignment do not throw, so
// the target is either fully replaced or unchanged.
void replace_Com(::ConfigurationFile& target, const QJ_Language::ConfigurationFile& in,
                 const EntryDescriptions& types) {
    ::ConfigurationFile made{};
    to_Com(in, types, made);
    clear_Com(target);
    target = made;
}

}  // namespace QJ_Language::com
