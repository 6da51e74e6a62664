// Admin through IDispatch::Invoke, as VB calls it late-bound: records by
// reference (VT_RECORD | VT_BYREF) are changed in place, record results come
// back as VT_RECORD, and wrong or missing arguments give an error code.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "ComTestSupport.h"
#include "QJ_Language_h.h"
#include "RecordConvert.h"
#include "RecordTypes.h"

namespace QJ_Language::com {
namespace {

using test::wide;

// Member ids go straight to Invoke without GetIDsOfNames, so they have to match the ids the type
// library gives Admin's members.
constexpr DISPID kSetLanguage = 0x60030009;
constexpr DISPID kArrayUbound = 0x6003000c;
constexpr DISPID kAppendSlot = 0x6003000d;
constexpr DISPID kNumberOfIndexes = 0x60030015;
constexpr DISPID kTranslated = 0x60030018;
constexpr DISPID kConfigurationFile = 0x6003001e;
constexpr DISPID kVersion = 0x60030001;

// Lets unique_ptr give back the one reference that LoadTypeLibEx handed out.
struct ReleaseTypeLib {
    void operator()(ITypeLib* lib) const { lib->Release(); }
};

// Arguments in the order written; Invoke takes them last first.
class Call {
public:
    Call& text(const wchar_t* s) {
        VARIANT& v = add();
        V_VT(&v) = VT_BSTR;
        V_BSTR(&v) = SysAllocString(s);
        return *this;
    }
    Call& number(LONG n) {
        VARIANT& v = add();
        V_VT(&v) = VT_I4;
        V_I4(&v) = n;
        return *this;
    }
    Call& record(::ConfigurationFile* r, IRecordInfo* info, bool by_reference = true) {
        VARIANT& v = add();
        // By reference the server may write into *r; by value it has to leave it alone, which the
        // tests below check.
        V_VT(&v) = by_reference ? VT_RECORD | VT_BYREF : VT_RECORD;
        V_RECORD(&v) = r;
        V_RECORDINFO(&v) = info;
        // The record is the caller's, so its index is remembered and the destructor does not
        // VariantClear it.
        borrowed_.push_back(args_.size() - 1);
        return *this;
    }
    Call& raw(const VARIANT& value) {
        add() = value;
        // The VARIANT is copied bitwise, not with VariantCopy, so what it points to stays the
        // caller's to free; it is marked borrowed for that reason.
        borrowed_.push_back(args_.size() - 1);
        return *this;
    }
    HRESULT invoke(IDispatch* target, DISPID member, VARIANT* result, EXCEPINFO* exception = nullptr,
                   UINT* arg_error = nullptr) {
        // DISPPARAMS wants the last argument first: text(a).text(b) arrives as rgvarg[0] = b and
        // rgvarg[1] = a.
        std::vector<VARIANT> reversed(args_.rbegin(), args_.rend());
        DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
        return target->Invoke(member, IID_NULL, 0, DISPATCH_METHOD, &params, result, exception, arg_error);
    }
    // Only the arguments this Call made (its BSTRs) are cleared; borrowed records and raw values
    // are skipped.
    ~Call() {
        for (std::size_t i = 0; i < args_.size(); ++i)
            if (std::find(borrowed_.begin(), borrowed_.end(), i) == borrowed_.end()) VariantClear(&args_[i]);
    }

private:
    VARIANT& add() {
        args_.emplace_back();
        VariantInit(&args_.back());
        return args_.back();
    }
    std::vector<VARIANT> args_;
    std::vector<std::size_t> borrowed_;
};

// A record handed back as VT_RECORD: read, then freed as its owner would.
QJ_Language::ConfigurationFile take_Record(VARIANT& v) {
    EXPECT_EQ(V_VT(&v), VT_RECORD);
    // On a wrong type or a null record the expectation has already failed, and an empty
    // ConfigurationFile comes back.
    if (V_VT(&v) != VT_RECORD || !V_RECORD(&v)) return {};
    auto* record = static_cast<::ConfigurationFile*>(V_RECORD(&v));
    // Read with replaceable false: the record is only read here, never replaced.
    QJ_Language::ConfigurationFile out = from_Com(*record, false);
    // The record's description frees it whole, arrays of nested records too.
    EXPECT_EQ(VariantClear(&v), S_OK);
    return out;
}

class AdminDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own single-threaded apartment, closed in TearDown after every COM
        // object is gone.
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        lib_.reset(test::load_TypeLibrary());
        ASSERT_TRUE(lib_);
        // Supplies the IRecordInfo descriptions that go with each record argument.
        types_ = std::make_unique<RecordTypes>(lib_.get());
        admin_ = test::create_Object<IDispatch>(CLSID_Admin, IID_IDispatch);
        ASSERT_NE(admin_, nullptr);
        // Only a file name to begin with, so any array in db_ shows that a call changed it in
        // place.
        db_.LanguageFileName = SysAllocString(L"x.lan");
    }
    void TearDown() override {
        clear_Com(db_);
        if (admin_) admin_->Release();
        // RecordTypes goes before the library it was built from, and both go before
        // CoUninitialize.
        types_.reset();
        lib_.reset();
        CoUninitialize();
    }
    std::unique_ptr<ITypeLib, ReleaseTypeLib> lib_;
    std::unique_ptr<RecordTypes> types_;
    IDispatch* admin_ = nullptr;
    ::ConfigurationFile db_{};
};

TEST_F(AdminDispatchTest, RecordsByReferenceChangeInPlaceAndRecordResultsComeBack) {
    VARIANT result;
    VariantInit(&result);
    ASSERT_EQ(Call()
                  .text(L"1")
                  .text(L"Hello")
                  .text(L"English")
                  .record(&db_, types_->configuration_File())
                  .invoke(admin_, kAppendSlot, &result),
              S_OK);
    const QJ_Language::ConfigurationFile added = take_Record(result);
    ASSERT_EQ(added.Translations.size(), 1u);
    EXPECT_EQ(added.Translations[0].value, "Hello");
    // The appended record arrives as the result, while the by-reference db_ keeps null indexes.
    EXPECT_EQ(db_.indexes, nullptr) << "a copy operation changed the caller's record";

    // set_Language works in place: the caller's record gains the language.
    ASSERT_EQ(Call()
                  .text(L"Deutsch")
                  .record(&db_, types_->configuration_File())
                  .invoke(admin_, kSetLanguage, &result),
              S_OK);
    EXPECT_EQ(take_Record(result).Languages.size(), 1u);
    EXPECT_EQ(from_Com(db_, false).Languages.at(0).Name, "Deutsch");

    // A record passed by value is the caller's: it stays as it was.
    ASSERT_EQ(Call()
                  .text(L"English")
                  .record(&db_, types_->configuration_File(), false)
                  .invoke(admin_, kSetLanguage, &result),
              S_OK);
    EXPECT_EQ(take_Record(result).Languages.size(), 2u);
    // By value, the result has both languages, but db_ still has only Deutsch.
    EXPECT_EQ(from_Com(db_, false).Languages.size(), 1u);

    // Lookups answer plain values; an omitted optional flag takes its default.
    clear_Com(db_);
    // db_ becomes the appended record: one index whose English text is Hello.
    to_Com(added, types_->entries(), db_);
    ASSERT_EQ(Call().record(&db_, types_->configuration_File()).invoke(admin_, kNumberOfIndexes, &result),
              S_OK);
    EXPECT_EQ(V_VT(&result), VT_I4);
    EXPECT_EQ(V_I4(&result), 1);
    // The fallback flag is omitted, so Deutsch, which has no text for index 1, answers with the
    // default language's Hello.
    ASSERT_EQ(Call()
                  .text(L"Deutsch")
                  .number(1)
                  .record(&db_, types_->configuration_File())
                  .invoke(admin_, kTranslated, &result),
              S_OK);
    ASSERT_EQ(V_VT(&result), VT_BSTR);
    EXPECT_EQ(wide(V_BSTR(&result)), L"Hello") << "the default language's text";
    VariantClear(&result);

    VARIANT array;
    // Every field used is set by hand; passed raw, so the Call never destroys db_.indexes.
    V_VT(&array) = VT_ARRAY | VT_RECORD | VT_BYREF;
    V_ARRAYREF(&array) = &db_.indexes;
    ASSERT_EQ(Call().raw(array).invoke(admin_, kArrayUbound, &result), S_OK);
    // One index in a zero-based array gives an upper bound of 0.
    EXPECT_EQ(V_I4(&result), 0);

    // No argument at all: both are optional.
    ASSERT_EQ(Call().invoke(admin_, kConfigurationFile, &result), S_OK);
    // With both optional arguments missing, an empty record comes back.
    EXPECT_EQ(take_Record(result), QJ_Language::ConfigurationFile{});

    // A member without records still goes through the system's Invoke.
    ASSERT_EQ(Call().invoke(admin_, kVersion, &result), S_OK);
    EXPECT_EQ(V_VT(&result), VT_BSTR);
    VariantClear(&result);
}

TEST_F(AdminDispatchTest, WrongOrMissingArgumentsGiveAnErrorCode) {
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO exception{};
    EXPECT_EQ(Call()
                  .text(L"x")
                  .text(L"v")
                  .text(L"English")
                  .record(&db_, types_->configuration_File())
                  .invoke(admin_, kAppendSlot, &result, &exception),
              DISP_E_EXCEPTION);
    // Invoke returns DISP_E_EXCEPTION; the error number travels in scode as a FACILITY_CONTROL
    // failure.
    EXPECT_EQ(exception.scode, MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 13));
    EXPECT_NE(wide(exception.bstrDescription), L"");
    // The caller frees the strings that Invoke filled into EXCEPINFO.
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrSource);
    EXPECT_EQ(V_VT(&result), VT_EMPTY);

    ::indexes entry{};
    VARIANT text;
    V_VT(&text) = VT_BSTR;
    V_BSTR(&text) = SysAllocString(L"not a record");
    // Each case changes only what follows three valid leading arguments, which is where the record
    // argument goes.
    struct Case {
        const char* what;
        std::function<void(Call&)> last;  // the record argument's place
        HRESULT expected;
    };
    const Case cases[] = {
        {"a string", [&](Call& c) { c.raw(text); }, DISP_E_TYPEMISMATCH},
        {"a record of another type",
         [&](Call& c) { c.record(reinterpret_cast<::ConfigurationFile*>(&entry), types_->indexes()); },
         DISP_E_TYPEMISMATCH},
        {"a record without data", [&](Call& c) { c.record(nullptr, types_->configuration_File()); },
         DISP_E_TYPEMISMATCH},
        {"nothing", [](Call&) {}, DISP_E_PARAMNOTOPTIONAL},
        {"one argument too many", [&](Call& c) { c.record(&db_, types_->configuration_File()).number(1); },
         DISP_E_BADPARAMCOUNT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Call call;
        call.text(L"1").text(L"v").text(L"English");
        c.last(call);
        // 99 is a sentinel, so a server that leaves puArgErr untouched fails the check.
        UINT arg_error = 99;
        EXPECT_EQ(call.invoke(admin_, kAppendSlot, &result, nullptr, &arg_error), c.expected);
        if (c.expected == DISP_E_TYPEMISMATCH) {
            // puArgErr counts in rgvarg order, from the end, so the record, written last, is 0.
            EXPECT_EQ(arg_error, 0u) << "the record is the last argument";
        }
        EXPECT_EQ(V_VT(&result), VT_EMPTY);
    }
    VariantClear(&text);

    // Named arguments are not taken.
    VARIANT arg;
    V_VT(&arg) = VT_BSTR;
    V_BSTR(&arg) = SysAllocString(L"English");
    DISPID name = 0;
    // One argument that carries a name id (0); Admin refuses named arguments outright.
    DISPPARAMS named{&arg, &name, 1, 1};
    EXPECT_EQ(admin_->Invoke(kSetLanguage, IID_NULL, 0, DISPATCH_METHOD, &named, &result, nullptr, nullptr),
              DISP_E_NONAMEDARGS);
    VariantClear(&arg);
}

}  // namespace
}  // namespace QJ_Language::com
