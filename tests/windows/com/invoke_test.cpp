// QJ_Language.Main's late-bound Translate as callers other than script hosts
// send it: every form its arguments take (by value, by reference, inside a
// variant, numbers, a missing optional, named), the result left out, and the
// name looked up in any case. The fast path of string arguments and the
// general one must answer alike. Needs the DLL registered; run under Wine by
// scripts/test-com.sh with the clients' language file (text 1: English
// "Hello", German "Hallo"). Prints a verdict line and exits with the number
// of failures.
//   com_invoke_test LAN
//   com_invoke_test --figures LAN N   per-call times of the server alone
//                                     over texts 1..N
#include <windows.h>

#include <oleauto.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr DISPID kTranslate = 0x60030001;
constexpr DISPID kLoad = 0x60030004;
constexpr DISPID kNumberOfLanguages = 0x60030007;
int failures = 0;
int checks = 0;

void check(bool ok, const std::string& what) {
    ++checks;
    if (!ok) {
        ++failures;
        std::printf("FAIL %s\n", what.c_str());
    }
}

std::wstring wide(const char* text) {
    const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n > 0 ? n - 1 : 0), L'\0');
    if (n > 1) MultiByteToWideChar(CP_ACP, 0, text, -1, out.data(), n);
    return out;
}

// Invokes a method with the arguments in the caller's order.
HRESULT call(IDispatch* d, DISPID member, std::vector<VARIANT> args, VARIANT* result,
             const std::vector<DISPID>& named = {}) {
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params{};
    params.rgvarg = reversed.empty() ? nullptr : reversed.data();
    params.cArgs = static_cast<UINT>(reversed.size());
    params.rgdispidNamedArgs = named.empty() ? nullptr : const_cast<DISPID*>(named.data());
    params.cNamedArgs = static_cast<UINT>(named.size());
    EXCEPINFO exception{};
    UINT arg_error = 0;
    const HRESULT hr =
        d->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params,
                  result, &exception, &arg_error);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    return hr;
}

// A variant of type vt whose value is set by fill.
template <typename Fill>
VARIANT typed(VARTYPE vt, Fill fill) {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = vt;
    fill(v);
    return v;
}
VARIANT of(BSTR text) {
    return typed(VT_BSTR, [&](VARIANT& v) { V_BSTR(&v) = text; });
}
VARIANT of_Long(LONG n) {
    return typed(VT_I4, [&](VARIANT& v) { V_I4(&v) = n; });
}
VARIANT by_Ref(BSTR* text) {
    return typed(VT_BSTR | VT_BYREF, [&](VARIANT& v) { V_BSTRREF(&v) = text; });
}
VARIANT by_Ref(VARIANT* inner) {
    return typed(VT_VARIANT | VT_BYREF, [&](VARIANT& v) { V_VARIANTREF(&v) = inner; });
}
VARIANT missing() {
    return typed(VT_ERROR, [](VARIANT& v) { V_ERROR(&v) = DISP_E_PARAMNOTFOUND; });
}

// Translate's answer, or "<failed>" / "<not a string>".
std::wstring translated(IDispatch* d, std::vector<VARIANT> args, const std::vector<DISPID>& named = {}) {
    VARIANT result;
    VariantInit(&result);
    if (FAILED(call(d, kTranslate, std::move(args), &result, named))) return L"<failed>";
    std::wstring text =
        V_VT(&result) == VT_BSTR
            ? std::wstring(V_BSTR(&result), V_BSTR(&result) ? SysStringLen(V_BSTR(&result)) : 0)
            : L"<not a string>";
    VariantClear(&result);
    return text;
}

std::string narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

void run_Checks(IDispatch* d) {
    BSTR one = SysAllocString(L"1");
    BSTR german = SysAllocString(L"German");
    BSTR klingon = SysAllocString(L"Klingon");
    BSTR empty = SysAllocString(L"");
    BSTR lone = SysAllocString(L"\xD800");
    VARIANT one_variant = of(one);
    VARIANT german_variant = of(german);
    VARIANT number_variant = of_Long(1);
    VARIANT one_ref_variant = by_Ref(&one);

    struct Case {
        const char* what;
        std::vector<VARIANT> args;
        std::wstring want;
    };
    const Case cases[] = {
        {"string", {of(one)}, L"Hello"},
        {"string by reference", {by_Ref(&one)}, L"Hello"},
        {"variable holding a string", {by_Ref(&one_variant)}, L"Hello"},
        {"variable holding a string by reference", {by_Ref(&one_ref_variant)}, L"Hello"},
        {"number", {of_Long(1)}, L"Hello"},
        {"variable holding a number", {by_Ref(&number_variant)}, L"Hello"},
        {"null string", {of(nullptr)}, L""},
        {"empty string", {of(empty)}, L""},
        {"half a surrogate pair", {of(lone)}, L""},
        {"language", {of(one), of(german)}, L"Hallo"},
        {"language in a variable", {by_Ref(&one_variant), by_Ref(&german_variant)}, L"Hallo"},
        {"language by reference", {of(one), by_Ref(&german)}, L"Hallo"},
        {"unknown language", {of(one), of(klingon)}, L"Hello"},
        {"language left out", {of(one), missing()}, L"Hello"},
        {"language as a number", {of(one), of_Long(2)}, L"Hello"},
    };
    for (const Case& c : cases) {
        const std::wstring got = translated(d, c.args);
        check(got == c.want, std::string(c.what) + ": got [" + narrow(got) + "]");
    }

    // Named arguments, as VB sends Translate(LanguageToUse:="German", Index:="1").
    LPOLESTR names[] = {const_cast<LPOLESTR>(L"Translate"), const_cast<LPOLESTR>(L"Index"),
                        const_cast<LPOLESTR>(L"LanguageToUse")};
    DISPID ids[3] = {};
    check(SUCCEEDED(d->GetIDsOfNames(IID_NULL, names, 3, LOCALE_USER_DEFAULT, ids)) && ids[0] == kTranslate,
          "names of Translate and its arguments");
    // Named arguments come first in rgvarg, positional ones (none here) after.
    check(translated(d, {of(one), of(german)}, {ids[2], ids[1]}) == L"Hallo", "named arguments");

    // Called as a statement: no result asked for.
    check(call(d, kTranslate, {of(one)}, nullptr) == S_OK, "no result asked for");
    check(translated(d, {}) == L"<failed>", "no argument");
    check(translated(d, {of(one), of(german), of(german)}) == L"<failed>", "three arguments");

    for (const wchar_t* spelling : {L"Translate", L"translate", L"TRANSLATE"}) {
        DISPID id = 0;
        LPOLESTR name = const_cast<LPOLESTR>(spelling);
        check(SUCCEEDED(d->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id)) && id == kTranslate,
              "name " + narrow(spelling));
    }
    for (const wchar_t* spelling : {L"Translat", L"Translates", L""}) {
        DISPID id = 0;
        LPOLESTR name = const_cast<LPOLESTR>(spelling);
        check(d->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id) == DISP_E_UNKNOWNNAME,
              "no member [" + narrow(spelling) + "]");
    }
    DISPID id = 0;
    LPOLESTR name = const_cast<LPOLESTR>(L"Translate");
    check(FAILED(d->GetIDsOfNames(IID_IDispatch, &name, 1, LOCALE_USER_DEFAULT, &id)),
          "interface other than null");

    for (BSTR b : {one, german, klingon, empty, lone}) SysFreeString(b);
}

// Microseconds per call of Invoke(Translate) over texts 1..n, of a call
// without a lookup, and of looking Translate's name up; the arguments are
// set up once, so the figures are the server's.
void figures(IDispatch* d, int n) {
    std::vector<BSTR> keys;
    for (int i = 1; i <= n; ++i) keys.push_back(SysAllocString(std::to_wstring(i).c_str()));
    using Clock = std::chrono::steady_clock;
    const auto per_call = [&](Clock::time_point from) {
        return std::chrono::duration<double, std::micro>(Clock::now() - from).count() / n;
    };
    VARIANT arg = of(nullptr);
    DISPPARAMS params{&arg, nullptr, 1, 0};
    DISPPARAMS no_params{nullptr, nullptr, 0, 0};
    const WORD flags = DISPATCH_METHOD | DISPATCH_PROPERTYGET;
    int wrong = 0;
    auto t = Clock::now();
    for (BSTR key : keys) {
        V_BSTR(&arg) = key;
        VARIANT result;
        VariantInit(&result);
        if (d->Invoke(kTranslate, IID_NULL, 0, flags, &params, &result, nullptr, nullptr) != S_OK ||
            V_VT(&result) != VT_BSTR || SysStringLen(V_BSTR(&result)) == 0)
            ++wrong;
        VariantClear(&result);
    }
    const double translate = per_call(t);
    t = Clock::now();
    for (int i = 0; i < n; ++i) {
        VARIANT result;
        VariantInit(&result);
        d->Invoke(kNumberOfLanguages, IID_NULL, 0, flags, &no_params, &result, nullptr, nullptr);
    }
    const double bare = per_call(t);
    LPOLESTR name = const_cast<LPOLESTR>(L"Translate");
    t = Clock::now();
    for (int i = 0; i < n; ++i) {
        DISPID id = 0;
        d->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
    }
    const double lookup = per_call(t);
    std::printf(
        "Server alone, %d texts: Invoke(Translate) %.2f us, Invoke(get_NumberOfLanguages) %.2f us, "
        "GetIDsOfNames(Translate) %.2f us\n",
        n, translate, bare, lookup);
    check(wrong == 0, std::to_string(wrong) + " texts missing");
    for (BSTR b : keys) SysFreeString(b);
}

}  // namespace

int main(int argc, char** argv) {
    const bool figures_only = argc == 4 && std::string(argv[1]) == "--figures";
    if (argc != 2 && !figures_only) {
        std::printf("usage: com_invoke_test LAN | --figures LAN N\n");
        return 2;
    }
    if (FAILED(CoInitialize(nullptr))) return 2;
    CLSID clsid{};
    IDispatch* d = nullptr;
    if (FAILED(CLSIDFromProgID(L"QJ_Language.Main", &clsid)) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(&d)))) {
        std::printf("FAIL QJ_Language.Main cannot be created\nverdict: 1 checks, 1 failed\n");
        return 1;
    }
    BSTR lan = SysAllocString(wide(argv[figures_only ? 2 : 1]).c_str());
    check(call(d, kLoad, {of(lan)}, nullptr) == S_OK, "load");
    SysFreeString(lan);
    if (figures_only)
        figures(d, std::atoi(argv[3]));
    else
        run_Checks(d);
    d->Release();
    CoUninitialize();
    std::printf("verdict: %d checks, %d failed\n", checks, failures);
    return failures;
}
