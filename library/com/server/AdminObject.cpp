/*
 * Implements Admin's early-bound methods by converting the COM records a caller passes into the
 * library's own types, running the matching admin_ call inside guarded, and converting the answer
 * back. Three templates cover the record methods: lookup for queries that read a record and return
 * a value, copy_Operation for operations that take the database by value and return a new record,
 * and in_Place_Operation for those that change the database and write both the caller's record and
 * the result. Methods refuse null pointers with E_POINTER before any work. Record descriptions
 * come from types(), which is built once per object from the DLL's type library.
 */
#include "AdminObject.h"

#include <new>
#include <stdexcept>
#include <utility>

#include "BstrText.h"
#include "ClassTable.h"
#include "RecordConvert.h"
#include "TypeInfo.h"

namespace QJ_Language::com {

namespace {

// Turns a failed BSTR conversion into a thrown std::bad_alloc, so the enclosing guarded call sees
// it as an exception rather than as a code its caller would have to check.
HRESULT put(const std::string& text, BSTR* out) {
    const HRESULT hr = to_Bstr(text, out);
    if (FAILED(hr)) throw std::bad_alloc();
    return hr;
}
HRESULT put(Flag flag, VARIANT_BOOL* out) {
    *out = flag ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}
HRESULT put(std::int32_t number, LONG* out) {
    *out = number;
    return S_OK;
}
// Fills the caller's ::indexes entry, which lookup has already reset to an empty value.
HRESULT put(const QJ_Language::indexes& entry, ::indexes* out) {
    to_Com(entry, *out);
    return S_OK;
}

// The one description given with every E_POINTER failure in this file.
constexpr const char* kMissingArgument = "A record or result argument is missing (a null pointer)";

}  // namespace

AdminObject::AdminObject() : DispatchObject(L"QJ_Language.Admin") {}

// Built on first use and kept in types_ for the object's life. A failed load throws
// std::runtime_error and leaves types_ empty, so a later call tries again.
const RecordTypes& AdminObject::types() {
    if (!types_) {
        ITypeLib* library = nullptr;
        const HRESULT hr = type_Library(&library);
        if (FAILED(hr)) throw std::runtime_error("The type library of QJ_Language.dll cannot be loaded");
        try {
            types_ = std::make_unique<RecordTypes>(library);
        } catch (...) {
            library->Release();
            throw;
        }
        // The local reference from type_Library is released on both the normal path and the
        // throwing path.
        library->Release();
    }
    return *types_;
}

template <typename Answer, typename Lookup>
HRESULT AdminObject::lookup(const ::ConfigurationFile* in, Answer* result, Lookup&& lookup) {
    // Nothing is touched when either pointer is null. Otherwise the result is reset to Answer{} (a
    // null BSTR, VARIANT_FALSE, zero or an empty entry) before the lookup runs, so any failure
    // leaves that value behind.
    if (!in || !result) return fail(E_POINTER, kMissingArgument);
    *result = Answer{};
    // The record is read with from_Com(..., false). Across this file that flag is true exactly
    // when the caller's record is overwritten afterwards.
    return guarded([&] { return put(lookup(from_Com(*in, false)), result); });
}

template <typename Operation>
HRESULT AdminObject::copy_Operation(const ::ConfigurationFile* in, ::ConfigurationFile* result,
                                    Operation&& operation) {
    if (!in || !result) return fail(E_POINTER, kMissingArgument);
    // A caller may receive the result into the record it passed.
    const bool same = in == result;
    // Only a separate result is cleared first. Clearing it when it is also the input would wipe
    // the database before from_Com reads it; when the two are the same, replace_Com overwrites the
    // record once the answer exists.
    if (!same) *result = ::ConfigurationFile{};
    return guarded([&] {
        // operation receives the converted database by value, so the caller's record stays
        // unchanged unless it is also the result.
        const QJ_Language::ConfigurationFile answer = operation(from_Com(*in, same));
        if (same)
            replace_Com(*result, answer, types().entries());
        else
            to_Com(answer, types().entries(), *result);
        return S_OK;
    });
}

template <typename Operation>
HRESULT AdminObject::in_Place_Operation(::ConfigurationFile* in_out, ::ConfigurationFile* result,
                                        Operation&& operation) {
    if (!in_out || !result) return fail(E_POINTER, kMissingArgument);
    // As in copy_Operation, a result that is also the input is not cleared before it is read.
    const bool same = in_out == result;
    if (!same) *result = ::ConfigurationFile{};
    return guarded([&] {
        // db is read with the write-back flag because operation changes it. Both the changed db
        // and the answer must go back to the caller.
        QJ_Language::ConfigurationFile db = from_Com(*in_out, true);
        const QJ_Language::ConfigurationFile answer = operation(db);
        if (same) {
            // The result is assigned last, so it is what the caller keeps.
            replace_Com(*result, answer, types().entries());
            return S_OK;
        }
        // Both records are made before either is handed over.
        ::ConfigurationFile made{};
        to_Com(answer, types().entries(), made);
        // If the caller's record cannot be replaced, the finished result is freed again and result
        // stays empty, so no half-written pair is left.
        try {
            replace_Com(*in_out, db, types().entries());
        } catch (...) {
            clear_Com(made);
            throw;
        }
        *result = made;
        return S_OK;
    });
}

// ---- record operations, in slot order ---------------------------------------

HRESULT AdminObject::delete_Index(LONG iniID, ::ConfigurationFile* MyDB, ::ConfigurationFile* result) {
    // The copy is moved into admin_, so MyDB is unchanged unless it is the same record as result.
    return copy_Operation(MyDB, result, [&](QJ_Language::ConfigurationFile db) {
        return admin_.delete_Index(iniID, std::move(db));
    });
}

// No database is involved; only the version text is converted to a BSTR.
HRESULT AdminObject::version(BSTR* result) {
    if (!result) return fail(E_POINTER, kMissingArgument);
    *result = nullptr;
    return guarded([&] { return put(admin_.version(), result); });
}

HRESULT AdminObject::exists_Language(BSTR Language, ::ConfigurationFile* MyDB, VARIANT_BOOL* result) {
    return lookup(MyDB, result, [&](const QJ_Language::ConfigurationFile& db) {
        return admin_.exists_Language(utf8_Of(Language), db);
    });
}

HRESULT AdminObject::get_IndexesName(::ConfigurationFile* MyDB, BSTR* result) {
    return lookup(MyDB, result,
                  [&](const QJ_Language::ConfigurationFile& db) { return admin_.get_IndexesName(db); });
}

HRESULT AdminObject::exists_Translation(BSTR Parameter, BSTR LanguageToTranslate, ::ConfigurationFile* MyDB,
                                        VARIANT_BOOL* result) {
    return lookup(MyDB, result, [&](const QJ_Language::ConfigurationFile& db) {
        return admin_.exists_Translation(utf8_Of(Parameter), utf8_Of(LanguageToTranslate), db);
    });
}

HRESULT AdminObject::get_Translations(::ConfigurationFile* MyDB, BSTR* result) {
    return lookup(MyDB, result,
                  [&](const QJ_Language::ConfigurationFile& db) { return admin_.get_Translations(db); });
}

HRESULT AdminObject::exists_TranslationObjectIndex(LONG ObjectIndex, BSTR LanguageToTranslate,
                                                   ::ConfigurationFile* MyDB, VARIANT_BOOL* result) {
    return lookup(MyDB, result, [&](const QJ_Language::ConfigurationFile& db) {
        return admin_.exists_TranslationObjectIndex(ObjectIndex, utf8_Of(LanguageToTranslate), db);
    });
}

// The same lookup path with a LONG answer, which is reset to 0 before the call.
HRESULT AdminObject::get_FirstAvailableLanguageIniIndex(::ConfigurationFile* MyDB, LONG* result) {
    return lookup(MyDB, result, [&](const QJ_Language::ConfigurationFile& db) {
        return admin_.get_FirstAvailableLanguageIniIndex(db);
    });
}

HRESULT AdminObject::save_LanguageFile(::ConfigurationFile* MyDB) {
    if (!MyDB) return fail(E_POINTER, kMissingArgument);
    return guarded([&] {
        // Read with the write-back flag because save_LanguageFile may change db, and db is written
        // back into MyDB below.
        QJ_Language::ConfigurationFile db = from_Com(*MyDB, true);
        const bool saved = admin_.save_LanguageFile(db);
        // Stamped and validated whether or not the file was written.
        replace_Com(*MyDB, db, types().entries());
        // A save that wrote nothing is a failure the caller must see, not a
        // silent return: its description says which file and why.
        if (!saved) return fail(hresult_Of(kErrPathAccess), admin_.last_Error());
        return S_OK;
    });
}

HRESULT AdminObject::set_Language(BSTR Language, ::ConfigurationFile* MyDB, ::ConfigurationFile* result) {
    // set_Language changes db in place. in_Place_Operation writes that change back into MyDB and
    // also hands the answer out through result.
    return in_Place_Operation(MyDB, result, [&](QJ_Language::ConfigurationFile& db) {
        return admin_.set_Language(utf8_Of(Language), db);
    });
}

HRESULT AdminObject::append_Info(BSTR VBProject, BSTR VBComponent, BSTR VBControl, BSTR Property, BSTR value,
                                 BSTR Language, ::ConfigurationFile* DBToAppend,
                                 ::ConfigurationFile* result) {
    return copy_Operation(DBToAppend, result, [&](QJ_Language::ConfigurationFile db) {
        return admin_.append_Info(utf8_Of(VBProject), utf8_Of(VBComponent), utf8_Of(VBControl),
                                  utf8_Of(Property), utf8_Of(value), utf8_Of(Language), std::move(db));
    });
}

HRESULT AdminObject::set_Index(BSTR Parameter, LONG Index, ::ConfigurationFile* MyDB,
                               ::ConfigurationFile* result) {
    return in_Place_Operation(MyDB, result, [&](QJ_Language::ConfigurationFile& db) {
        return admin_.set_Index(utf8_Of(Parameter), Index, db);
    });
}

HRESULT AdminObject::get_ArrayUbound_Indexes(SAFEARRAY** MyArray, LONG* result) {
    if (!MyArray || !result) return fail(E_POINTER, kMissingArgument);
    // The array's own upper bound, as VB's UBound gives it; -1 when it is
    // undimensioned or cannot be asked.
    *result = -1;
    // A one-dimensional array with bounds 0 To 4 gives 4. An array of two dimensions also yields
    // -1, and every case returns S_OK.
    LONG upper = -1;
    if (*MyArray && SafeArrayGetDim(*MyArray) == 1 && SUCCEEDED(SafeArrayGetUBound(*MyArray, 1, &upper)))
        *result = upper;
    return S_OK;
}

HRESULT AdminObject::append_Slot(BSTR Slot, BSTR value, BSTR Language, ::ConfigurationFile* DBToAppend,
                                 ::ConfigurationFile* result) {
    return copy_Operation(DBToAppend, result, [&](QJ_Language::ConfigurationFile db) {
        return admin_.append_Slot(utf8_Of(Slot), utf8_Of(value), utf8_Of(Language), std::move(db));
    });
}

// Unlike append_Slot, which works on a copy, update_Slot changes the database in place, so
// DBToAppend is rewritten as well.
HRESULT AdminObject::update_Slot(BSTR Slot, BSTR value, BSTR Language, ::ConfigurationFile* DBToAppend,
                                 ::ConfigurationFile* result) {
    return in_Place_Operation(DBToAppend, result, [&](QJ_Language::ConfigurationFile& db) {
        return admin_.update_Slot(utf8_Of(Slot), utf8_Of(value), utf8_Of(Language), db);
    });
}

HRESULT AdminObject::get_ParameterComponent(BSTR VBProject, BSTR VBComponent, BSTR VBControl, BSTR Property,
                                            BSTR* result) {
    // Needs no record: only the four names are converted to UTF-8 before the call.
    if (!result) return fail(E_POINTER, kMissingArgument);
    *result = nullptr;
    return guarded([&] {
        return put(admin_.get_ParameterComponent(utf8_Of(VBProject), utf8_Of(VBComponent), utf8_Of(VBControl),
                                                 utf8_Of(Property)),
                   result);
    });
}

HRESULT AdminObject::get_Index(BSTR Parameter, ::ConfigurationFile* MyDB, ::indexes* result) {
    return lookup(MyDB, result, [&](const QJ_Language::ConfigurationFile& db) {
        return admin_.get_Index(utf8_Of(Parameter), db);
    });
}

HRESULT AdminObject::get_IndexBYindex(LONG iniID, ::ConfigurationFile* MyDB, ::indexes* result) {
    return lookup(MyDB, result, [&](const QJ_Language::ConfigurationFile& db) {
        return admin_.get_IndexBYindex(iniID, db);
    });
}

HRESULT AdminObject::get_FirstAvailableIniIndex(::ConfigurationFile* MyDB, LONG* result) {
    return lookup(MyDB, result, [&](const QJ_Language::ConfigurationFile& db) {
        return admin_.get_FirstAvailableIniIndex(db);
    });
}

HRESULT AdminObject::get_NumberOfLanguages(::ConfigurationFile* MyDB, LONG* result) {
    return lookup(MyDB, result,
                  [&](const QJ_Language::ConfigurationFile& db) { return admin_.get_NumberOfLanguages(db); });
}

HRESULT AdminObject::get_NumberOfTranslations(::ConfigurationFile* MyDB, LONG* result) {
    return lookup(MyDB, result, [&](const QJ_Language::ConfigurationFile& db) {
        return admin_.get_NumberOfTranslations(db);
    });
}

HRESULT AdminObject::get_NumberOfIndexes(::ConfigurationFile* MyDB, LONG* result) {
    return lookup(MyDB, result,
                  [&](const QJ_Language::ConfigurationFile& db) { return admin_.get_NumberOfIndexes(db); });
}

HRESULT AdminObject::get_ObjectName(LONG Index, ::ConfigurationFile* MyDB, BSTR* result) {
    return lookup(MyDB, result,
                  [&](const QJ_Language::ConfigurationFile& db) { return admin_.get_ObjectName(Index, db); });
}

HRESULT AdminObject::get_LanguageName(LONG Index, ::ConfigurationFile* MyDB, BSTR* result) {
    return lookup(MyDB, result, [&](const QJ_Language::ConfigurationFile& db) {
        return admin_.get_LanguageName(Index, db);
    });
}

HRESULT AdminObject::get_Translated(BSTR Language, LONG Index, ::ConfigurationFile* MyDB,
                                    VARIANT_BOOL GetDefaultLanguageValue, BSTR* result) {
    return lookup(MyDB, result, [&](const QJ_Language::ConfigurationFile& db) {
        return admin_.get_Translated(utf8_Of(Language), Index, db,
                                     static_cast<Flag>(GetDefaultLanguageValue));
    });
}

HRESULT AdminObject::get_DefaultLanguage(::ConfigurationFile* MyDB, BSTR* result) {
    return lookup(MyDB, result,
                  [&](const QJ_Language::ConfigurationFile& db) { return admin_.get_DefaultLanguage(db); });
}

HRESULT AdminObject::get_TranslationIndex(LONG ObjectIndex, BSTR Language, ::ConfigurationFile* MyDB,
                                          LONG* result) {
    return lookup(MyDB, result, [&](const QJ_Language::ConfigurationFile& db) {
        return admin_.get_TranslationIndex(ObjectIndex, utf8_Of(Language), db);
    });
}

HRESULT AdminObject::get_TranslationID(BSTR Parameter, BSTR Language, ::ConfigurationFile* MyDB,
                                       LONG* result) {
    return lookup(MyDB, result, [&](const QJ_Language::ConfigurationFile& db) {
        return admin_.get_TranslationID(utf8_Of(Parameter), utf8_Of(Language), db);
    });
}

HRESULT AdminObject::IncludeProperty(BSTR PropertyName, VARIANT_BOOL* result) {
    // Needs no record. The result is preset to VARIANT_FALSE, so a failure answers false.
    if (!result) return fail(E_POINTER, kMissingArgument);
    *result = VARIANT_FALSE;
    return guarded([&] { return put(admin_.IncludeProperty(utf8_Of(PropertyName)), result); });
}

// ---- language files and the held database ---------------------------------

HRESULT AdminObject::load_LanguageFile(BSTR LanguageFileName, VARIANT_BOOL ValidateLanguageFile) {
    // A file that cannot be read leaves the held database as it was, and the
    // caller is not told: callers load a file that may not exist yet (a new
    // project's) and go on with what they hold.
    return guarded([&] {
        (void)admin_.load_LanguageFile(utf8_Of(LanguageFileName), static_cast<Flag>(ValidateLanguageFile));
        return S_OK;
    });
}

HRESULT AdminObject::get_ConfigurationFile(BSTR LanguageFileName, VARIANT_BOOL ValidateLanguageFile,
                                           ::ConfigurationFile* result) {
    if (!result) return fail(E_POINTER, kMissingArgument);
    *result = ::ConfigurationFile{};
    // The record is built from what admin_ returns for the named file and written straight into
    // the caller's result, which was reset to an empty record first.
    return guarded([&] {
        to_Com(
            admin_.get_ConfigurationFile(utf8_Of(LanguageFileName), static_cast<Flag>(ValidateLanguageFile)),
            types().entries(), *result);
        return S_OK;
    });
}

HRESULT AdminObject::set_ConfigurationFile(::ConfigurationFile* setThis) {
    if (!setThis) return fail(E_POINTER, kMissingArgument);
    return guarded([&] {
        // The record is read with the write-back flag false and is never written. The converted
        // copy goes to admin_, and the caller's record is left as it was.
        admin_.set_ConfigurationFile(from_Com(*setThis, false));
        return S_OK;
    });
}

// ---- declarations module -------------------------------------------------

HRESULT AdminObject::get_QJDeclarations(BSTR* result) {
    if (!result) return fail(E_POINTER, kMissingArgument);
    *result = nullptr;
    return guarded([&] { return put(admin_.get_QJDeclarations(), result); });
}

HRESULT AdminObject::get_QJDeclarationsModuleName(BSTR* result) {
    if (!result) return fail(E_POINTER, kMissingArgument);
    *result = nullptr;
    return guarded([&] { return put(admin_.get_QJDeclarationsModuleName(), result); });
}

HRESULT create_Admin(REFIID iid, void** out) {
    // Only std::bad_alloc is caught here. out is then cleared when it is given, so a failed
    // creation leaves it null.
    try {
        return hand_Out(new AdminObject, iid, out);
    } catch (const std::bad_alloc&) {
        if (out) *out = nullptr;
        return E_OUTOFMEMORY;
    }
}

}  // namespace QJ_Language::com
