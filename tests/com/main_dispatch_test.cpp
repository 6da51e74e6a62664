// Main through IDispatch::Invoke, as a script calls it: TranslateComponent
// given a string, a number or Empty where the form goes changes nothing and
// raises nothing, as it does for Nothing (no method of Main raises an error
// to the application).
#include <gtest/gtest.h>

#include "ComTestSupport.h"
#include "QJ_Language_h.h"

namespace QJ_Language::com {
namespace {

constexpr DISPID kTranslateComponent = 0x60030005;

TEST(MainDispatch, TranslateComponentOfSomethingThatIsNoFormChangesNothing) {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    {
        test::Ref<IDispatch> main(test::create_Object<IDispatch>(CLSID_Main, IID_IDispatch));
        ASSERT_TRUE(main);
        VARIANT text, number, empty, held, by_reference;
        VariantInit(&text);
        V_VT(&text) = VT_BSTR;
        V_BSTR(&text) = SysAllocString(L"Form1");
        VariantInit(&number);
        V_VT(&number) = VT_I4;
        V_I4(&number) = 5;
        VariantInit(&empty);
        VariantInit(&held);  // a script variable holding a string, passed by reference
        V_VT(&held) = VT_BSTR;
        V_BSTR(&held) = SysAllocString(L"Form1");
        VariantInit(&by_reference);
        V_VT(&by_reference) = VT_VARIANT | VT_BYREF;
        V_VARIANTREF(&by_reference) = &held;
        for (const VARIANT* form : {&text, &number, &empty, &by_reference}) {
            SCOPED_TRACE(V_VT(form));
            VARIANT args[3];  // last first: language, form, project
            VariantInit(&args[0]);
            V_VT(&args[0]) = VT_BSTR;
            V_BSTR(&args[0]) = SysAllocString(L"German");
            args[1] = *form;
            VariantInit(&args[2]);
            V_VT(&args[2]) = VT_BSTR;
            V_BSTR(&args[2]) = SysAllocString(L"Proj");
            for (UINT count : {2u, 3u}) {
                DISPPARAMS params{args + (3 - count), nullptr, count, 0};
                VARIANT result;
                VariantInit(&result);
                EXCEPINFO exception{};
                UINT arg_error = 0;
                EXPECT_EQ(main->Invoke(kTranslateComponent, IID_NULL, 0, DISPATCH_METHOD, &params, &result,
                                       &exception, &arg_error),
                          S_OK);
                EXPECT_EQ(V_VT(&result), VT_EMPTY);
            }
            VariantClear(&args[0]);
            VariantClear(&args[2]);
        }
        VariantClear(&text);
        VariantClear(&held);
    }
    CoUninitialize();
}

}  // namespace
}  // namespace QJ_Language::com
