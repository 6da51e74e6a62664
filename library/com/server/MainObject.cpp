// Main: the runtime translator, a shell over QJ_Language::Main. No method
// raises an error to the application: what cannot be answered gives the
// neutral value, as the C++ class does.
#include <new>

#include "BstrText.h"
#include "ClassTable.h"
#include "DispatchForm.h"
#include "DispatchObject.h"
#include "QJ_Language/Main.h"
#include "QJ_Language_h.h"

namespace QJ_Language::com {

namespace {

// Runs a lookup; any failure (text that is not Unicode, no memory) leaves
// the neutral answer in place.
template <typename Body>
void quietly(Body&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

HRESULT answer_Text(const std::string& text, BSTR* result) {
    return to_Bstr(text, result);
}

class MainObject final : public DispatchObject<_Main> {
public:
    MainObject() : DispatchObject(L"QJ_Language.Main") {}

    HRESULT STDMETHODCALLTYPE version(BSTR* result) override {
        if (!result) return E_POINTER;
        std::string text;
        quietly([&] { text = main_.version(); });
        return answer_Text(text, result);
    }

    HRESULT STDMETHODCALLTYPE Translate(BSTR Index, BSTR LanguageToUse, BSTR* result) override {
        if (!result) return E_POINTER;
        std::string text;
        quietly([&] { text = main_.Translate(utf8_Of(Index), utf8_Of(LanguageToUse)); });
        return answer_Text(text, result);
    }

    HRESULT STDMETHODCALLTYPE set_Language(BSTR LanguageToUse) override {
        quietly([&] { main_.set_Language(utf8_Of(LanguageToUse)); });
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_LanguageInUse(BSTR* result) override {
        if (!result) return E_POINTER;
        return answer_Text(main_.get_LanguageInUse(), result);
    }

    HRESULT STDMETHODCALLTYPE load_LanguageFile(BSTR LanguageFileName,
                                                VARIANT_BOOL ValidateLanguageFile) override {
        // A file that cannot be read leaves the previous database; the
        // application is not told (it shows empty texts), as the class says.
        quietly(
            [&] { main_.load_LanguageFile(utf8_Of(LanguageFileName), ValidateLanguageFile ? True : False); });
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE TranslateComponent(BSTR ProjectName, IDispatch* FormToTranslate,
                                                 BSTR LanguageToUse) override {
        // Nothing (a null object) has nothing to translate.
        if (!FormToTranslate) return S_OK;
        quietly([&] {
            DispatchForm form(FormToTranslate);
            main_.TranslateComponent(utf8_Of(ProjectName), form, utf8_Of(LanguageToUse));
        });
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_DefaultLanguage(BSTR* result) override {
        if (!result) return E_POINTER;
        return answer_Text(main_.get_DefaultLanguage(), result);
    }

    HRESULT STDMETHODCALLTYPE get_NumberOfLanguages(LONG* result) override {
        if (!result) return E_POINTER;
        *result = main_.get_NumberOfLanguages();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_LanguageName(LONG Index, BSTR* result) override {
        if (!result) return E_POINTER;
        return answer_Text(main_.get_LanguageName(Index), result);
    }

private:
    QJ_Language::Main main_;
};

}  // namespace

HRESULT create_Main(REFIID iid, void** out) {
    return make_Object<MainObject>(iid, out);
}

}  // namespace QJ_Language::com
