// An early-bound client of the registered Admin class, as a compiled program
// uses it: CoCreateInstance, calls through the vtable with the database
// record passed by reference, each result assigned back. It builds a
// database, saves it, loads it again and compares; then a late-bound call
// with a record by reference, and the errors bad callers get.
//   admin_client FILE MISSING_FOLDER_FILE
//   admin_client --figures N   (what a call costs on a database of N texts)
// FILE is where the database is saved (scripts/test-com.sh compares its
// bytes with what the library writes on the build machine for the same
// operations: tests/windows/com/admin_reference.cpp). Prints one line per
// check and a verdict line; exits 1 when a check failed.
#include <windows.h>

#include <cguid.h>
#include <initguid.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "QJ_Language_h.h"

namespace {

int checks = 0;
int failures = 0;

void check(bool ok, const char* what) {
    ++checks;
    if (!ok) ++failures;
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
}

// The record's identifier, from the type library.
const GUID kConfigurationFile = {
    0x9E1C68C9, 0x66D0, 0x4269, {0xA6, 0xD2, 0x79, 0xB3, 0xDA, 0xDE, 0x11, 0xB1}};

// What a client frees of a record it received: its strings and arrays (the
// arrays' elements first, as nested records hold strings too).
template <typename Entry>
void free_Array(SAFEARRAY*& array, void (*free_Entry)(Entry&)) {
    if (!array) return;
    Entry* items = nullptr;
    if (SUCCEEDED(SafeArrayAccessData(array, reinterpret_cast<void**>(&items)))) {
        for (ULONG i = 0; i < array->rgsabound[0].cElements; ++i) free_Entry(items[i]);
        SafeArrayUnaccessData(array);
    }
    SafeArrayDestroy(array);
    array = nullptr;
}
void free_Index(indexes& e) {
    SysFreeString(e.Name);
    e.Name = nullptr;
}
void free_Language(Languages& e) {
    SysFreeString(e.Name);
    e.Name = nullptr;
}
void free_Translation(Translations& e) {
    free_Language(e.Language);
    free_Index(e.Object);
    SysFreeString(e.value);
    e.value = nullptr;
}
void free_Record(ConfigurationFile& r) {
    SysFreeString(r.LanguageFileName);
    SysFreeString(r.version);
    free_Array<indexes>(r.indexes, free_Index);
    free_Array<Languages>(r.Languages, free_Language);
    free_Array<Translations>(r.Translations, free_Translation);
    r = ConfigurationFile{};
}

// A record that is the caller's variable: `db = admin.op(..., db)`.
struct Database {
    ConfigurationFile r{};
    ~Database() { free_Record(r); }
    // Takes a returned record in place of the held one.
    void assign(ConfigurationFile& returned) {
        free_Record(r);
        r = returned;
        returned = ConfigurationFile{};
    }
};

bool same_Text(BSTR a, BSTR b) {
    return SysStringLen(a) == SysStringLen(b) &&
           (SysStringLen(a) == 0 || std::wmemcmp(a, b, SysStringLen(a)) == 0);
}
bool same_Entry(const indexes& a, const indexes& b) {
    return a.iniID == b.iniID && same_Text(a.Name, b.Name) && a.modified == b.modified;
}
bool same_Entry(const Languages& a, const Languages& b) {
    return a.iniID == b.iniID && same_Text(a.Name, b.Name) && a.modified == b.modified;
}
bool same_Entry(const Translations& a, const Translations& b) {
    return same_Entry(a.Language, b.Language) && same_Entry(a.Object, b.Object) && a.modified == b.modified &&
           same_Text(a.value, b.value);
}
template <typename Entry>
bool same_Array(SAFEARRAY* a, SAFEARRAY* b) {
    const ULONG na = a ? a->rgsabound[0].cElements : 0, nb = b ? b->rgsabound[0].cElements : 0;
    if (na != nb) return false;
    for (ULONG i = 0; i < na; ++i)
        if (!same_Entry(static_cast<Entry*>(a->pvData)[i], static_cast<Entry*>(b->pvData)[i])) return false;
    return true;
}
// LanguageFileName aside: a load keeps the name it was given.
bool same_Content(const ConfigurationFile& a, const ConfigurationFile& b) {
    return a.UpdateDate == b.UpdateDate && same_Text(a.version, b.version) &&
           same_Array<indexes>(a.indexes, b.indexes) && same_Array<Languages>(a.Languages, b.Languages) &&
           same_Array<Translations>(a.Translations, b.Translations);
}

LONG count_Of(SAFEARRAY* a) {
    return a ? static_cast<LONG>(a->rgsabound[0].cElements) : 0;
}

std::wstring error_Description() {
    IErrorInfo* info = nullptr;
    std::wstring out;
    if (GetErrorInfo(0, &info) == S_OK && info) {
        BSTR text = nullptr;
        info->GetDescription(&text);
        out.assign(text ? text : L"", SysStringLen(text));
        SysFreeString(text);
        info->Release();
    }
    return out;
}

struct Text {
    BSTR p;
    explicit Text(const wchar_t* s) : p(SysAllocString(s)) {}
    ~Text() { SysFreeString(p); }
};

// The operations scripts/test-com.sh repeats with the library itself
// (admin_reference.cpp): keep the two in step.
void build_Database(_Admin* admin, Database& db, const wchar_t* file) {
    db.r.LanguageFileName = SysAllocString(file);
    ConfigurationFile result{};
    Text project(L"Project1"), form(L"Form1"), none(L""), command(L"Command1"), caption(L"Caption");
    Text english(L"English"), deutsch(L"Deutsch");
    Text hello(L"Hello"), ok(L"OK"), hallo(L"Hallo"), literal(L"Literal \"text\""),
        woertlich(L"W\u00f6rtlich");
    Text one(L"1"), hallo_welt(L"Hallo Welt");

    check(
        admin->append_Info(project.p, form.p, none.p, caption.p, hello.p, english.p, &db.r, &result) == S_OK,
        "append_Info (form caption)");
    db.assign(result);
    check(
        admin->append_Info(project.p, form.p, command.p, caption.p, ok.p, english.p, &db.r, &result) == S_OK,
        "append_Info (control caption)");
    db.assign(result);
    check(admin->set_Language(deutsch.p, &db.r, &result) == S_OK && count_Of(db.r.Languages) == 2,
          "set_Language changes the caller's record in place");
    db.assign(result);
    check(
        admin->append_Info(project.p, form.p, none.p, caption.p, hallo.p, deutsch.p, &db.r, &result) == S_OK,
        "append_Info (second language)");
    db.assign(result);
    LONG next = 0;
    check(admin->get_FirstAvailableIniIndex(&db.r, &next) == S_OK && next == 3, "get_FirstAvailableIniIndex");
    const std::wstring slot = std::to_wstring(next);
    Text slot_text(slot.c_str());
    check(admin->append_Slot(slot_text.p, literal.p, english.p, &db.r, &result) == S_OK, "append_Slot");
    db.assign(result);
    // The same number again: a second index entry, which saving drops.
    check(admin->append_Slot(slot_text.p, woertlich.p, deutsch.p, &db.r, &result) == S_OK,
          "append_Slot (same number, second language)");
    db.assign(result);
    check(admin->update_Slot(one.p, hallo_welt.p, deutsch.p, &db.r, &result) == S_OK, "update_Slot");
    db.assign(result);
    check(admin->delete_Index(2, &db.r, &result) == S_OK && count_Of(result.indexes) == 2,
          "delete_Index (validating: the second entry numbered 3 goes too)");
    db.assign(result);
}

void late_Bound(_Admin* admin, Database& db) {
    IRecordInfo* info = nullptr;
    check(GetRecordInfoFromGuids(LIBID_QJ_Language, 1, 0, 0, kConfigurationFile, &info) == S_OK,
          "the registered type library describes ConfigurationFile");
    if (!info) return;
    VARIANT args[2];
    V_VT(&args[0]) = VT_RECORD | VT_BYREF;  // MyDB, the last argument
    V_RECORD(&args[0]) = &db.r;
    V_RECORDINFO(&args[0]) = info;
    DISPPARAMS params{args, nullptr, 1, 0};
    VARIANT result;
    VariantInit(&result);
    check(
        admin->Invoke(0x60030015, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr) == S_OK &&
            V_VT(&result) == VT_I4 && V_I4(&result) == count_Of(db.r.indexes),
        "Invoke get_NumberOfIndexes with a record by reference");

    const LONG languages = count_Of(db.r.Languages);
    args[1] = args[0];
    V_VT(&args[1]) = VT_BSTR;  // Language, the first argument
    V_BSTR(&args[1]) = SysAllocString(L"Fran\u00e7ais");
    params = DISPPARAMS{args, nullptr, 2, 0};
    const HRESULT hr =
        admin->Invoke(0x60030009, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
    check(hr == S_OK && V_VT(&result) == VT_RECORD && count_Of(db.r.Languages) == languages + 1,
          "Invoke set_Language changes the record passed by reference");
    // The result's record description frees it whole.
    check(VariantClear(&result) == S_OK, "VariantClear frees the record result");

    // A string where the record belongs.
    VARIANT text = args[1];
    args[0] = text;
    UINT arg_error = 99;
    check(admin->Invoke(0x60030009, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, &arg_error) ==
                  DISP_E_TYPEMISMATCH &&
              arg_error == 0,
          "Invoke with a string for the record: type mismatch");
    VariantClear(&args[1]);
    info->Release();
}

// What one call costs on a database of `texts` texts: the record crosses
// whole, both ways, on every call.
int figures(_Admin* admin, long texts) {
    Database db;
    db.r.LanguageFileName = SysAllocString(L"figures.lan");
    Text english(L"English"), value(L"A text of ordinary length");
    ConfigurationFile result{};
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (long i = 1; i <= texts; ++i) {
        const std::wstring slot = std::to_wstring(i);
        Text slot_text(slot.c_str());
        if (admin->append_Slot(slot_text.p, value.p, english.p, &db.r, &result) != S_OK) return 1;
        db.assign(result);
    }
    QueryPerformanceCounter(&end);
    const double build = double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
    const int rounds = 20;
    LONG count = 0;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < rounds; ++i) admin->get_NumberOfIndexes(&db.r, &count);
    QueryPerformanceCounter(&end);
    const double lookup = double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart) / rounds;
    std::printf("%ld texts added by append_Slot one call each: %.2f s in all (%.3f ms per call on average)\n",
                texts, build, build * 1000 / texts);
    std::printf("get_NumberOfIndexes on %ld texts: %.3f ms per call\n", texts, lookup * 1000);
    return count == texts ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wstring(argv[1]) == L"--figures") {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        _Admin* admin = nullptr;
        if (FAILED(CoCreateInstance(CLSID_Admin, nullptr, CLSCTX_INPROC_SERVER, IID__Admin,
                                    reinterpret_cast<void**>(&admin))))
            return 1;
        const int status = figures(admin, std::wcstol(argv[2], nullptr, 10));
        admin->Release();
        CoUninitialize();
        return status;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: admin_client FILE MISSING_FOLDER_FILE\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    _Admin* admin = nullptr;
    check(CoCreateInstance(CLSID_Admin, nullptr, CLSCTX_INPROC_SERVER, IID__Admin,
                           reinterpret_cast<void**>(&admin)) == S_OK,
          "CoCreateInstance Admin");
    if (admin) {
        {
            // A file that does not exist loads nothing, without an error.
            Text missing(argv[2]);
            ConfigurationFile empty{};
            check(admin->get_ConfigurationFile(missing.p, VARIANT_FALSE, &empty) == S_OK && !empty.indexes,
                  "get_ConfigurationFile of a missing file: an empty database");
            free_Record(empty);
        }
        Database db;
        build_Database(admin, db, argv[1]);
        check(admin->save_LanguageFile(&db.r) == S_OK, "save_LanguageFile");
        BSTR version = nullptr;
        admin->version(&version);
        check(same_Text(db.r.version, version) && db.r.UpdateDate > 40000 && count_Of(db.r.indexes) == 2,
              "the saved record is stamped and validated in place");
        SysFreeString(version);

        Text file(argv[1]), nothing(L"");
        ConfigurationFile loaded{};
        check(admin->load_LanguageFile(file.p, VARIANT_FALSE) == S_OK &&
                  admin->get_ConfigurationFile(nothing.p, VARIANT_FALSE, &loaded) == S_OK &&
                  same_Content(loaded, db.r),
              "the file loads back as saved");
        free_Record(loaded);

        late_Bound(admin, db);

        Database nowhere;
        nowhere.r.LanguageFileName = SysAllocString(argv[2]);
        const HRESULT failed = admin->save_LanguageFile(&nowhere.r);
        const std::wstring why = error_Description();
        check(FAILED(failed) && !why.empty(), "a save into a missing folder fails with a description");
        std::printf("     (%08lx: %ls)\n", static_cast<unsigned long>(failed), why.c_str());
        LONG count = 0;
        check(admin->get_NumberOfIndexes(nullptr, &count) == E_POINTER, "a null record: E_POINTER");
        admin->Release();
    }
    CoUninitialize();
    std::printf("verdict: %d checks, %d failed\n", checks, failures);
    return failures == 0 ? 0 : 1;
}
