// The Admin class through its vtable, as an early-bound client calls it:
// records by value (copies leave the caller's record alone, in-place
// operations change it), saving and reloading, and what bad callers get.
#include <gtest/gtest.h>

#include <string>

#include "ComTestSupport.h"
#include "QJ_Language_h.h"
#include "RecordConvert.h"

namespace QJ_Language::com {
namespace {

using test::Bstr;
using test::Ref;
using test::wide;

// A record this side owns, freed at the end of its scope.
struct Record {
    ::ConfigurationFile r{};
    Record() = default;
    explicit Record(const wchar_t* file) { r.LanguageFileName = SysAllocString(file); }
    // clear_Com frees every BSTR and array that the server put into r, so a Record has to own
    // everything it holds.
    ~Record() { clear_Com(r); }
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    // A read-only copy in the C++ form, so two records can be compared with ==.
    [[nodiscard]] QJ_Language::ConfigurationFile value() const { return from_Com(r, false); }
};

// A string result, freed here.
struct Text {
    BSTR p = nullptr;
    // SysFreeString of a null BSTR does nothing, so a Text whose call failed is fine to destroy.
    ~Text() { SysFreeString(p); }
    [[nodiscard]] std::wstring str() const { return wide(p); }
};

class AdminObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        admin_ = test::create_Object<_Admin>(CLSID_Admin, IID__Admin);
        ASSERT_NE(admin_, nullptr);
    }
    void TearDown() override {
        if (admin_) admin_->Release();
        CoUninitialize();
    }
    _Admin* admin_ = nullptr;
};

TEST_F(AdminObjectTest, CopiesLeaveTheCallersRecordAndInPlaceOperationsChangeIt) {
    Record db(L"x.lan"), one, two, three, four;
    Bstr project(L"Project1"), form(L"Form1"), none(L""), caption(L"Caption"), hello(L"Hello"),
        english(L"English"), deutsch(L"Deutsch"), slot(L"2"), bye(L"Bye"), tschuess(L"Tsch\u00fcss");

    // The result goes into one, and db keeps null indexes.
    ASSERT_EQ(admin_->append_Info(project.p, form.p, none.p, caption.p, hello.p, english.p, &db.r, &one.r),
              S_OK);
    EXPECT_EQ(db.r.indexes, nullptr) << "a copy operation changed the caller's record";
    LONG next = 0;
    ASSERT_EQ(admin_->get_FirstAvailableIniIndex(&one.r, &next), S_OK);
    // The single index has ini id 1, so the first free one is 2.
    EXPECT_EQ(next, 2);
    ASSERT_EQ(admin_->append_Slot(slot.p, bye.p, english.p, &one.r, &two.r), S_OK);

    // three receives the result, while two is changed in place as well.
    ASSERT_EQ(admin_->set_Language(deutsch.p, &two.r, &three.r), S_OK);
    LONG languages = 0;
    ASSERT_EQ(admin_->get_NumberOfLanguages(&two.r, &languages), S_OK);
    // two now holds English and Deutsch.
    EXPECT_EQ(languages, 2) << "set_Language works in place";
    EXPECT_EQ(two.value(), three.value());

    // The result received into the record passed, as db = update_Slot(..., db).
    ASSERT_EQ(admin_->update_Slot(slot.p, tschuess.p, deutsch.p, &two.r, &two.r), S_OK);
    Text text, fallback, no_fallback;
    ASSERT_EQ(admin_->get_Translated(deutsch.p, 2, &two.r, VARIANT_TRUE, &text.p), S_OK);
    EXPECT_EQ(text.str(), L"Tsch\u00fcss");
    // Index 1 has no Deutsch text: with the fallback flag true the default language's Hello comes
    // back, and with false an empty string.
    ASSERT_EQ(admin_->get_Translated(deutsch.p, 1, &two.r, VARIANT_TRUE, &fallback.p), S_OK);
    EXPECT_EQ(fallback.str(), L"Hello");
    ASSERT_EQ(admin_->get_Translated(deutsch.p, 1, &two.r, VARIANT_FALSE, &no_fallback.p), S_OK);
    EXPECT_EQ(no_fallback.str(), L"");

    Bstr parameter(L"Project1.Form1.Caption");
    ::indexes entry{};
    // Found by name; entry's BSTR is the caller's, freed with clear_Com.
    ASSERT_EQ(admin_->get_Index(parameter.p, &two.r, &entry), S_OK);
    EXPECT_EQ(entry.iniID, 1);
    EXPECT_EQ(wide(entry.Name), L"Project1.Form1.Caption");
    clear_Com(entry);

    LONG upper = 0;
    // two holds two indexes, so the upper bound is 1; db's null array gives -1.
    ASSERT_EQ(admin_->get_ArrayUbound_Indexes(&two.r.indexes, &upper), S_OK);
    EXPECT_EQ(upper, 1);
    ASSERT_EQ(admin_->get_ArrayUbound_Indexes(&db.r.indexes, &upper), S_OK);
    EXPECT_EQ(upper, -1);

    // A copy: four loses index 1, while two keeps both.
    ASSERT_EQ(admin_->delete_Index(1, &two.r, &four.r), S_OK);
    EXPECT_EQ(four.value().indexes.size(), 1u);
    EXPECT_EQ(two.value().indexes.size(), 2u);
}

class TempFolder {
public:
    // The process id in the folder name keeps parallel test processes apart; a CreateDirectoryW
    // failure (such as an existing folder) is ignored.
    TempFolder() {
        wchar_t base[MAX_PATH];
        GetTempPathW(MAX_PATH, base);
        path_ = std::wstring(base) + L"qj_com_test_" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~TempFolder() {
        // Only a.lan is deleted, so RemoveDirectoryW fails if any other file is left behind.
        DeleteFileW(file(L"a.lan").c_str());
        RemoveDirectoryW(path_.c_str());
    }
    [[nodiscard]] std::wstring file(const wchar_t* name) const { return path_ + L"\\" + name; }

private:
    std::wstring path_;
};

TEST_F(AdminObjectTest, SaveStampsTheCallersRecordAndTheFileReloadsAsSaved) {
    TempFolder folder;
    const std::wstring path = folder.file(L"a.lan");
    Record db(path.c_str()), first, added, loaded;
    Bstr one(L"1"), hello(L"Hello \u00e9"), again(L"again"), english(L"English");
    // The same number twice: the second entry goes with validation.
    ASSERT_EQ(admin_->append_Slot(one.p, hello.p, english.p, &db.r, &first.r), S_OK);
    // Index number 1 twice: added holds two entries until the save validates it.
    ASSERT_EQ(admin_->append_Slot(one.p, again.p, english.p, &first.r, &added.r), S_OK);
    ASSERT_EQ(added.value().indexes.size(), 2u);

    // Streams only the length of the description, not its text, when the save fails.
    ASSERT_EQ(admin_->save_LanguageFile(&added.r), S_OK) << test::last_ErrorDescription().size();
    Text version;
    ASSERT_EQ(admin_->version(&version.p), S_OK);
    // The save stamps the caller's record with the server's version and an update date.
    EXPECT_EQ(wide(added.r.version), version.str());
    EXPECT_GT(added.r.UpdateDate, 40000.0);
    // The validation in place leaves one index and one translation.
    EXPECT_EQ(added.value().indexes.size(), 1u) << "validated in place";
    EXPECT_EQ(added.value().Translations.size(), 1u);

    Bstr file(path.c_str());
    ASSERT_EQ(admin_->get_ConfigurationFile(file.p, VARIANT_FALSE, &loaded.r), S_OK);
    // The reloaded file equals the validated record, field for field.
    EXPECT_EQ(loaded.value(), added.value());
}

TEST_F(AdminObjectTest, AFailedSaveIsAnErrorWithTheReasonAndTheRecordIsStillStamped) {
    // A folder that does not exist and an empty file name both have to fail.
    for (const wchar_t* file : {L"C:\\no\\such\\folder\\a.lan", L""}) {
        SCOPED_TRACE(testing::Message() << "file \"" << std::string(file, file + wcslen(file)) << "\"");
        Record db(file);
        const HRESULT hr = admin_->save_LanguageFile(&db.r);
        EXPECT_EQ(hr, MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 75));
        EXPECT_NE(test::last_ErrorDescription(), L"");
        // The version stamp is written even though the save failed.
        EXPECT_NE(SysStringLen(db.r.version), 0u);
    }
}

TEST_F(AdminObjectTest, BadCallersGetAnErrorAndTheirRecordStaysAsItWas) {
    Record db(L"x.lan"), result;
    Bstr not_a_number(L"x"), value(L"v"), english(L"English");
    // A slot that is no number fails: result stays empty and db keeps no indexes.
    EXPECT_EQ(admin_->append_Slot(not_a_number.p, value.p, english.p, &db.r, &result.r),
              MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 13));
    EXPECT_NE(test::last_ErrorDescription(), L"");
    EXPECT_EQ(result.r.indexes, nullptr);
    EXPECT_EQ(db.value().indexes.size(), 0u);

    // Null records and results.
    LONG count = 0;
    BSTR text = nullptr;
    EXPECT_EQ(admin_->get_NumberOfIndexes(nullptr, &count), E_POINTER);
    EXPECT_EQ(admin_->get_DefaultLanguage(&db.r, nullptr), E_POINTER);
    EXPECT_EQ(admin_->append_Slot(not_a_number.p, value.p, english.p, nullptr, &result.r), E_POINTER);
    EXPECT_EQ(admin_->set_Language(english.p, &db.r, nullptr), E_POINTER);
    EXPECT_EQ(admin_->save_LanguageFile(nullptr), E_POINTER);
    EXPECT_EQ(admin_->set_ConfigurationFile(nullptr), E_POINTER);
    EXPECT_EQ(admin_->get_ArrayUbound_Indexes(nullptr, &count), E_POINTER);

    // A record whose array has two dimensions: refused, naming the field;
    // the caller's array is left for the caller to free.
    SAFEARRAYBOUND square[2] = {{1, 0}, {1, 0}};
    // A two-dimensional VT_I4 array where a one-dimensional array of records belongs.
    db.r.indexes = SafeArrayCreate(VT_I4, 2, square);
    EXPECT_EQ(admin_->get_NumberOfIndexes(&db.r, &count), MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 5));
    EXPECT_EQ(test::last_ErrorDescription().rfind(L"ConfigurationFile.indexes:", 0), 0u);
    EXPECT_EQ(admin_->set_Language(english.p, &db.r, &result.r),
              MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 5));
    // The failed call writes nothing into result.
    EXPECT_EQ(result.r.Languages, nullptr);
    SafeArrayDestroy(db.r.indexes);
    // Nulled after the caller destroys its own array, so Record's clear_Com does not free it
    // again.
    db.r.indexes = nullptr;

    // Lookups on an empty record answer their neutral values.
    Record empty;
    ::indexes entry{};
    // A missing index in an empty record is S_OK with a zeroed entry.
    EXPECT_EQ(admin_->get_IndexBYindex(3, &empty.r, &entry), S_OK);
    EXPECT_EQ(entry.iniID, 0);
    clear_Com(entry);
    EXPECT_EQ(admin_->get_DefaultLanguage(&empty.r, &text), S_OK);
    EXPECT_EQ(wide(text), L"");
    SysFreeString(text);
}

}  // namespace
}  // namespace QJ_Language::com
