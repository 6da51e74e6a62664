// Ini: single questions answered from profile files, a shell over
// QJ_Language::Ini. Queries answer their neutral value when they cannot be
// answered (as the class does); the writing operations report a failure.
#include <new>

#include "BstrText.h"
#include "ClassTable.h"
#include "DispatchObject.h"
#include "QJ_Language/Ini.h"
#include "QJ_Language_h.h"

namespace QJ_Language::com {

namespace {

// Each wrapper method converts its BSTR arguments with utf8_Of inside the lambda, so a text that
// is not valid Unicode throws there and is handled by number, flag, text or guarded.
class IniObject final : public DispatchObject<_Ini> {
public:
    IniObject() : DispatchObject(L"QJ_Language.Ini") {}

    // Goes through guarded rather than number, so a failure of the write is not swallowed here.
    HRESULT STDMETHODCALLTYPE writeQJLanguageInfos(BSTR LanguageFileName) override {
        return guarded([&] {
            ini_.writeQJLanguageInfos(utf8_Of(LanguageFileName));
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_NumberOfObjects(BSTR LanguageFileName, LONG* result) override {
        return number(result, [&] { return ini_.get_NumberOfObjects(utf8_Of(LanguageFileName)); });
    }
    // Last is forwarded unchanged; the C++ class decides what follows it.
    HRESULT STDMETHODCALLTYPE get_NextObject(LONG Last, BSTR LanguageFileName, LONG* result) override {
        return number(result, [&] { return ini_.get_NextObject(Last, utf8_Of(LanguageFileName)); });
    }
    HRESULT STDMETHODCALLTYPE get_NextLanguage(LONG Last, BSTR LanguageFileName, LONG* result) override {
        return number(result, [&] { return ini_.get_NextLanguage(Last, utf8_Of(LanguageFileName)); });
    }
    HRESULT STDMETHODCALLTYPE get_NumberOfLanguages(BSTR LanguageFileName, LONG* result) override {
        return number(result, [&] { return ini_.get_NumberOfLanguages(utf8_Of(LanguageFileName)); });
    }
    HRESULT STDMETHODCALLTYPE get_FirstAvailableIndex(BSTR LanguageFileName, LONG* result) override {
        return number(result, [&] { return ini_.get_FirstAvailableIndex(utf8_Of(LanguageFileName)); });
    }
    HRESULT STDMETHODCALLTYPE get_LastIndex(BSTR LanguageFileName, LONG* result) override {
        return number(result, [&] { return ini_.get_LastIndex(utf8_Of(LanguageFileName)); });
    }
    HRESULT STDMETHODCALLTYPE get_FirstAvailableLanguageIndex(BSTR LanguageFileName, LONG* result) override {
        return number(result,
                      [&] { return ini_.get_FirstAvailableLanguageIndex(utf8_Of(LanguageFileName)); });
    }
    HRESULT STDMETHODCALLTYPE exists_KeywordInstr(BSTR Keyword, BSTR ConfigIniFileName,
                                                  VARIANT_BOOL* result) override {
        return flag(result,
                    [&] { return ini_.exists_KeywordInstr(utf8_Of(Keyword), utf8_Of(ConfigIniFileName)); });
    }
    HRESULT STDMETHODCALLTYPE get_KeywordsNumberInstr(BSTR ConfigIniFileName, LONG* result) override {
        return number(result, [&] { return ini_.get_KeywordsNumberInstr(utf8_Of(ConfigIniFileName)); });
    }
    HRESULT STDMETHODCALLTYPE exists_KeywordSeparated(BSTR Keyword, BSTR ConfigIniFileName,
                                                      VARIANT_BOOL* result) override {
        return flag(result, [&] {
            return ini_.exists_KeywordSeparated(utf8_Of(Keyword), utf8_Of(ConfigIniFileName));
        });
    }
    HRESULT STDMETHODCALLTYPE get_KeywordsNumberSeparated(BSTR ConfigIniFileName, LONG* result) override {
        return number(result, [&] { return ini_.get_KeywordsNumberSeparated(utf8_Of(ConfigIniFileName)); });
    }
    // Returns its text through text, so a failed query yields an empty BSTR, not a null one.
    HRESULT STDMETHODCALLTYPE get_ObjectName(LONG Index, BSTR LanguageFileName, BSTR* result) override {
        return text(result, [&] { return ini_.get_ObjectName(Index, utf8_Of(LanguageFileName)); });
    }
    HRESULT STDMETHODCALLTYPE get_ObjectIndex(BSTR ObjectName, BSTR LanguageFileName, LONG* result) override {
        return number(result,
                      [&] { return ini_.get_ObjectIndex(utf8_Of(ObjectName), utf8_Of(LanguageFileName)); });
    }
    HRESULT STDMETHODCALLTYPE get_LanguageName(LONG Index, BSTR LanguageFileName, BSTR* result) override {
        return text(result, [&] { return ini_.get_LanguageName(Index, utf8_Of(LanguageFileName)); });
    }
    HRESULT STDMETHODCALLTYPE get_Value(BSTR LanguageFileName, BSTR Language, LONG Index,
                                        BSTR* result) override {
        return text(result,
                    [&] { return ini_.get_Value(utf8_Of(LanguageFileName), utf8_Of(Language), Index); });
    }
    // A writing operation: goes through guarded like writeQJLanguageInfos.
    HRESULT STDMETHODCALLTYPE set_Index(BSTR Parameter, LONG Index, BSTR LanguageFileName) override {
        return guarded([&] {
            ini_.set_Index(utf8_Of(Parameter), Index, utf8_Of(LanguageFileName));
            return S_OK;
        });
    }
    // Named delete_ because delete is a C++ keyword.
    HRESULT STDMETHODCALLTYPE delete_(BSTR LanguageFileName, BSTR Application, BSTR Parameter) override {
        return guarded([&] {
            ini_.delete_(utf8_Of(LanguageFileName), utf8_Of(Application), utf8_Of(Parameter));
            return S_OK;
        });
    }

private:
    // A query's answer, or its neutral value when the question cannot be
    // asked (text that is not Unicode). Flags come as True -1 / False 0,
    // which is VARIANT_BOOL's own encoding.
    template <typename Out, typename Query>
    static HRESULT number(Out* result, Query&& query) {
        // The null check comes before any write, so a null result is the only failure a query
        // returns.
        if (!result) return E_POINTER;
        *result = 0;
        try {
            *result = static_cast<Out>(query());
        } catch (...) {
        }
        return S_OK;
    }
    template <typename Query>
    static HRESULT flag(VARIANT_BOOL* result, Query&& query) {
        // A plain forward: for a flag, Out is VARIANT_BOOL, so a query answering -1 casts to
        // VARIANT_TRUE and 0 to VARIANT_FALSE.
        return number(result, static_cast<Query&&>(query));
    }
    template <typename Query>
    static HRESULT text(BSTR* result, Query&& query) {
        if (!result) return E_POINTER;
        std::string answer;
        try {
            // A throw leaves answer empty.
            answer = query();
        } catch (...) {
        }
        // to_Bstr's HRESULT is returned, so running out of memory here still reaches the caller
        // even though query failures do not.
        return to_Bstr(answer, result);
    }

    // The C++ Ini every method forwards to, one per object.
    QJ_Language::Ini ini_;
};

}  // namespace

// The creator that the Ini row of the class table points to.
HRESULT create_Ini(REFIID iid, void** out) {
    return make_Object<IniObject>(iid, out);
}

}  // namespace QJ_Language::com
