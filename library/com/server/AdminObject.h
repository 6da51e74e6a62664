/*
 * Declares the COM object behind the Admin interface: it derives from DispatchObject<_Admin> for
 * the IDispatch plumbing and forwards each interface method to one member of the
 * QJ_Language::Admin it owns. Methods that take a ::ConfigurationFile pass through one of three
 * private helpers, chosen by how the record travels. copy_Operation leaves the caller's record as
 * it was and fills result. in_Place_Operation writes to both. lookup turns the record into a plain
 * answer. The record descriptions those helpers need are built lazily by types() into types_, and
 * late-bound calls that carry records take the invoke_Member route.
 */
#pragma once
// Admin: the language database operations, loading and saving, a shell over
// QJ_Language::Admin. Records cross by value (RecordConvert.h): each method
// reads the caller's record, calls the C++ operation and writes back what
// changed. Lookups answer neutral values as the C++ class does; append_Slot's
// refusal of a Slot that is no number and a failed save reach the caller as
// COM errors with a description.
#include <memory>

#include "DispatchObject.h"
#include "QJ_Language/Admin.h"
#include "QJ_Language_h.h"
#include "RecordTypes.h"

namespace QJ_Language::com {

// Final, with the IDispatch machinery and the name-to-DISPID lookup inherited from DispatchObject;
// only invoke_Member is overridden at that level.
class AdminObject final : public DispatchObject<_Admin> {
public:
    AdminObject();

    // Reads MyDB and writes the database without that index into result; MyDB is a separate input
    // record from result.
    HRESULT STDMETHODCALLTYPE delete_Index(LONG iniID, ::ConfigurationFile* MyDB,
                                           ::ConfigurationFile* result) override;
    HRESULT STDMETHODCALLTYPE version(BSTR* result) override;
    // A lookup: answers VARIANT_BOOL from the record without changing it.
    HRESULT STDMETHODCALLTYPE exists_Language(BSTR Language, ::ConfigurationFile* MyDB,
                                              VARIANT_BOOL* result) override;
    HRESULT STDMETHODCALLTYPE get_IndexesName(::ConfigurationFile* MyDB, BSTR* result) override;
    HRESULT STDMETHODCALLTYPE exists_Translation(BSTR Parameter, BSTR LanguageToTranslate,
                                                 ::ConfigurationFile* MyDB, VARIANT_BOOL* result) override;
    HRESULT STDMETHODCALLTYPE get_Translations(::ConfigurationFile* MyDB, BSTR* result) override;
    HRESULT STDMETHODCALLTYPE exists_TranslationObjectIndex(LONG ObjectIndex, BSTR LanguageToTranslate,
                                                            ::ConfigurationFile* MyDB,
                                                            VARIANT_BOOL* result) override;
    // Answers a LONG from the record; the other get_First/get_NumberOf members below follow the
    // same lookup shape.
    HRESULT STDMETHODCALLTYPE get_FirstAvailableLanguageIniIndex(::ConfigurationFile* MyDB,
                                                                 LONG* result) override;
    // Takes the record as its only argument and returns no value, so success or failure shows only
    // in the HRESULT.
    HRESULT STDMETHODCALLTYPE save_LanguageFile(::ConfigurationFile* MyDB) override;
    // Like delete_Index, takes the record in MyDB and hands the changed one back through result.
    HRESULT STDMETHODCALLTYPE set_Language(BSTR Language, ::ConfigurationFile* MyDB,
                                           ::ConfigurationFile* result) override;
    // Of the two append forms, this one names the entry by project, component, control and
    // property; append_Slot names it by a Slot text instead.
    HRESULT STDMETHODCALLTYPE append_Info(BSTR VBProject, BSTR VBComponent, BSTR VBControl, BSTR Property,
                                          BSTR value, BSTR Language, ::ConfigurationFile* DBToAppend,
                                          ::ConfigurationFile* result) override;
    HRESULT STDMETHODCALLTYPE set_Index(BSTR Parameter, LONG Index, ::ConfigurationFile* MyDB,
                                        ::ConfigurationFile* result) override;
    // Takes the array by reference (SAFEARRAY**), the form a VB array parameter arrives in, and no
    // database record.
    HRESULT STDMETHODCALLTYPE get_ArrayUbound_Indexes(SAFEARRAY** MyArray, LONG* result) override;
    // DBToAppend is not const here, unlike the lookups' records, so it suits in_Place_Operation as
    // well as copy_Operation.
    HRESULT STDMETHODCALLTYPE append_Slot(BSTR Slot, BSTR value, BSTR Language,
                                          ::ConfigurationFile* DBToAppend,
                                          ::ConfigurationFile* result) override;
    HRESULT STDMETHODCALLTYPE update_Slot(BSTR Slot, BSTR value, BSTR Language,
                                          ::ConfigurationFile* DBToAppend,
                                          ::ConfigurationFile* result) override;
    // Needs no database: the answer comes from the four names alone.
    HRESULT STDMETHODCALLTYPE get_ParameterComponent(BSTR VBProject, BSTR VBComponent, BSTR VBControl,
                                                     BSTR Property, BSTR* result) override;
    // Answers an ::indexes record, so its result also crosses by value like a ::ConfigurationFile.
    HRESULT STDMETHODCALLTYPE get_Index(BSTR Parameter, ::ConfigurationFile* MyDB,
                                        ::indexes* result) override;
    HRESULT STDMETHODCALLTYPE get_IndexBYindex(LONG iniID, ::ConfigurationFile* MyDB,
                                               ::indexes* result) override;
    HRESULT STDMETHODCALLTYPE get_FirstAvailableIniIndex(::ConfigurationFile* MyDB, LONG* result) override;
    HRESULT STDMETHODCALLTYPE get_NumberOfLanguages(::ConfigurationFile* MyDB, LONG* result) override;
    HRESULT STDMETHODCALLTYPE get_NumberOfTranslations(::ConfigurationFile* MyDB, LONG* result) override;
    HRESULT STDMETHODCALLTYPE get_NumberOfIndexes(::ConfigurationFile* MyDB, LONG* result) override;
    HRESULT STDMETHODCALLTYPE get_ObjectName(LONG Index, ::ConfigurationFile* MyDB, BSTR* result) override;
    HRESULT STDMETHODCALLTYPE get_LanguageName(LONG Index, ::ConfigurationFile* MyDB, BSTR* result) override;
    // GetDefaultLanguageValue is a VARIANT_BOOL switch passed straight to the C++ call.
    HRESULT STDMETHODCALLTYPE get_Translated(BSTR Language, LONG Index, ::ConfigurationFile* MyDB,
                                             VARIANT_BOOL GetDefaultLanguageValue, BSTR* result) override;
    HRESULT STDMETHODCALLTYPE get_DefaultLanguage(::ConfigurationFile* MyDB, BSTR* result) override;
    HRESULT STDMETHODCALLTYPE get_TranslationIndex(LONG ObjectIndex, BSTR Language, ::ConfigurationFile* MyDB,
                                                   LONG* result) override;
    HRESULT STDMETHODCALLTYPE get_TranslationID(BSTR Parameter, BSTR Language, ::ConfigurationFile* MyDB,
                                                LONG* result) override;
    // Takes a property name and no record.
    HRESULT STDMETHODCALLTYPE IncludeProperty(BSTR PropertyName, VARIANT_BOOL* result) override;
    // Loads into the object's own state; get_ConfigurationFile below is the form that returns the
    // loaded record to the caller.
    HRESULT STDMETHODCALLTYPE load_LanguageFile(BSTR LanguageFileName,
                                                VARIANT_BOOL ValidateLanguageFile) override;
    HRESULT STDMETHODCALLTYPE get_ConfigurationFile(BSTR LanguageFileName, VARIANT_BOOL ValidateLanguageFile,
                                                    ::ConfigurationFile* result) override;
    // The caller's record replaces the one this object holds; nothing is handed back.
    HRESULT STDMETHODCALLTYPE set_ConfigurationFile(::ConfigurationFile* setThis) override;
    HRESULT STDMETHODCALLTYPE get_QJDeclarations(BSTR* result) override;
    HRESULT STDMETHODCALLTYPE get_QJDeclarationsModuleName(BSTR* result) override;

protected:
    // Late-bound calls of the members that take records (AdminInvoke.cpp).
    HRESULT invoke_Member(DISPID member, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                          EXCEPINFO* exception, UINT* arg_error) override;

private:
    // The record descriptions, looked up on first use.
    const RecordTypes& types();
    // A copy operation: reads the caller's record, writes the result.
    template <typename Operation>
    HRESULT copy_Operation(const ::ConfigurationFile* in, ::ConfigurationFile* result, Operation&& operation);
    // An in-place operation: the caller's record changes too.
    template <typename Operation>
    HRESULT in_Place_Operation(::ConfigurationFile* in_out, ::ConfigurationFile* result,
                               Operation&& operation);
    // A lookup on the caller's record.
    template <typename Answer, typename Lookup>
    HRESULT lookup(const ::ConfigurationFile* in, Answer* result, Lookup&& lookup);

    // The one C++ Admin each method forwards to; held by value, so every AdminObject has its own
    // state.
    QJ_Language::Admin admin_;
    // Null until types() first builds the descriptions; after that every helper shares the same
    // RecordTypes.
    std::unique_ptr<RecordTypes> types_;
};

}  // namespace QJ_Language::com
