// The language database record across the COM boundary: round trips, the
// shapes a caller's arrays may have, and the arrays and texts that are refused.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ComTestSupport.h"
#include "QJ_Language/Error.h"
#include "RecordConvert.h"
#include "RecordTypes.h"

namespace QJ_Language::com {
namespace {

using test::Bstr;
using test::wide;

// Releases the one reference that load_TypeLibrary returned.
struct ReleaseTypeLib {
    void operator()(ITypeLib* lib) const { lib->Release(); }
};

class RecordConvertTest : public ::testing::Test {
protected:
    void SetUp() override {
        lib_.reset(test::load_TypeLibrary());
        ASSERT_TRUE(lib_);
        types_ = std::make_unique<RecordTypes>(lib_.get());
    }
    // Frees com_ after every test; tests that swap in arrays put the originals back first, so
    // nothing is freed twice.
    void TearDown() override { clear_Com(com_); }

    std::unique_ptr<ITypeLib, ReleaseTypeLib> lib_;
    std::unique_ptr<RecordTypes> types_;
    ::ConfigurationFile com_{};
};

// Covers non-ASCII text, a character outside the BMP, an embedded NUL, an empty index name, and
// index ids with gaps (1, 2, 7).
QJ_Language::ConfigurationFile sample() {
    QJ_Language::ConfigurationFile db;
    db.LanguageFileName = "C:\\projets\\d\xc3\xa9mo.lan";
    db.UpdateDate = 46000.5;
    db.version = "1.0.239";
    db.indexes = {{1, "Project1.Form1.Caption", True}, {2, "#reserved", False}, {7, "", False}};
    db.Languages = {{1, "English", False}, {2, "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", True}};
    db.Translations = {
        {db.Languages[0], db.indexes[0], False, "Hello"},
        {db.Languages[1], db.indexes[0], True,
         "\xe3\x81\x93\xe3\x82\x93 \xf0\x9f\x98\x80"},  // a surrogate pair
        {db.Languages[0], db.indexes[1], False, std::string("nul\0inside", 10)},
    };
    return db;
}

TEST_F(RecordConvertTest, RoundTripKeepsEveryFieldAndMakesZeroBasedRecordArrays) {
    const QJ_Language::ConfigurationFile db = sample();
    // entries() gives the record descriptions that the created arrays are made with.
    to_Com(db, types_->entries(), com_);

    EXPECT_EQ(wide(com_.LanguageFileName), L"C:\\projets\\d\u00e9mo.lan");
    EXPECT_EQ(com_.UpdateDate, 46000.5);
    // Each array has to be one-dimensional, zero-based and of VT_RECORD, whatever the C++ side
    // holds.
    for (SAFEARRAY* array : {com_.indexes, com_.Languages, com_.Translations}) {
        ASSERT_NE(array, nullptr);
        EXPECT_EQ(SafeArrayGetDim(array), 1u);
        LONG lower = -1;
        ASSERT_EQ(SafeArrayGetLBound(array, 1, &lower), S_OK);
        EXPECT_EQ(lower, 0);
        VARTYPE vt = 0;
        ASSERT_EQ(SafeArrayGetVartype(array, &vt), S_OK);
        EXPECT_EQ(vt, VT_RECORD);
    }
    auto* translations = static_cast<::Translations*>(com_.Translations->pvData);
    EXPECT_EQ(wide(translations[1].value), L"\u3053\u3093 \U0001F600");
    EXPECT_EQ(translations[1].modified, VARIANT_TRUE);
    // 10 UTF-16 units show that the embedded NUL crossed over too.
    EXPECT_EQ(SysStringLen(translations[2].value), 10u);

    EXPECT_EQ(from_Com(com_, true), db);
}

TEST_F(RecordConvertTest, EmptyArraysLeaveAsNoArrayAndAnyEmptyOrShiftedArrayComesBackInOrder) {
    // Empty vectors become null SAFEARRAY pointers, not arrays with zero elements.
    to_Com(QJ_Language::ConfigurationFile{}, types_->entries(), com_);
    EXPECT_EQ(com_.indexes, nullptr);
    EXPECT_EQ(com_.Languages, nullptr);
    EXPECT_EQ(com_.Translations, nullptr);
    EXPECT_EQ(from_Com(com_, true), QJ_Language::ConfigurationFile{});

    // An array with no elements, and one a caller dimensioned (1 To 2).
    SAFEARRAYBOUND none{0, 0};
    // SAFEARRAYBOUND is {cElements, lLbound}: {0, 0} is empty, and {2, 1} is (1 To 2).
    com_.Languages = SafeArrayCreateEx(VT_RECORD, 1, &none, types_->languages());
    SAFEARRAYBOUND one_to_two{2, 1};
    com_.indexes = SafeArrayCreateEx(VT_RECORD, 1, &one_to_two, types_->indexes());
    ASSERT_TRUE(com_.Languages && com_.indexes);
    // pvData starts at the lowest bound, so items[0] is element 1 of the caller's array.
    auto* items = static_cast<::indexes*>(com_.indexes->pvData);
    items[0] = {5, SysAllocString(L"first"), VARIANT_FALSE};
    items[1] = {3, SysAllocString(L"second"), VARIANT_TRUE};
    const QJ_Language::ConfigurationFile db = from_Com(com_, true);
    EXPECT_TRUE(db.Languages.empty());
    // Order is kept as stored (5 before 3), and the lower bound of 1 is dropped.
    EXPECT_EQ(db.indexes, (std::vector<QJ_Language::indexes>{{5, "first", False}, {3, "second", True}}));
}

// What a hostile or mistaken caller may hand over; each is refused with
// error 5 (invalid argument) and a description naming the field.
void expect_Refused(const ::ConfigurationFile& record, bool replaceable, const std::string& field) {
    // Only Error is caught; any other exception escapes and fails the test.
    try {
        (void)from_Com(record, replaceable);
        ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), kErrInvalidCall);
        // rfind(field + ":", 0) == 0 checks that the description begins with the field name and a
        // colon.
        EXPECT_EQ(e.description().rfind(field + ":", 0), 0u) << e.description();
    }
}

TEST_F(RecordConvertTest, RefusesArraysItCannotReadNamingTheField) {
    struct Case {
        const char* what;
        // A pointer to member picks which of the three arrays a case swaps out.
        SAFEARRAY* ::ConfigurationFile::*member;
        std::function<SAFEARRAY*(const RecordTypes&)> make;
        const char* field;
    };
    SAFEARRAYBOUND one{1, 0};
    SAFEARRAYBOUND square[2] = {{1, 0}, {1, 0}};
    const Case cases[] = {
        {"two dimensions", &::ConfigurationFile::indexes,
         [&](const RecordTypes& t) { return SafeArrayCreateEx(VT_RECORD, 2, square, t.indexes()); },
         "ConfigurationFile.indexes"},
        {"records of another type of the same size", &::ConfigurationFile::Languages,
         [&](const RecordTypes& t) { return SafeArrayCreateEx(VT_RECORD, 1, &one, t.indexes()); },
         "ConfigurationFile.Languages"},
        {"strings, not records", &::ConfigurationFile::Translations,
         [&](const RecordTypes&) { return SafeArrayCreate(VT_BSTR, 1, &one); },
         "ConfigurationFile.Translations"},
    };
    to_Com(sample(), types_->entries(), com_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The good array is kept and put back after the check, so TearDown frees only what to_Com
        // made.
        SAFEARRAY* const good = com_.*c.member;
        com_.*c.member = c.make(*types_);
        ASSERT_NE(com_.*c.member, nullptr);
        expect_Refused(com_, false, c.field);
        SafeArrayDestroy(com_.*c.member);
        com_.*c.member = good;
    }
    // A locked array is read, but refused where it would have to be replaced.
    SafeArrayLock(com_.Languages);
    EXPECT_EQ(from_Com(com_, false), sample());
    expect_Refused(com_, true, "ConfigurationFile.Languages");
    SafeArrayUnlock(com_.Languages);
}

TEST_F(RecordConvertTest, RefusesTextWithALoneSurrogateNamingTheField) {
    to_Com(sample(), types_->entries(), com_);
    SysFreeString(com_.LanguageFileName);
    // A high surrogate between a and z with nothing after it; the length 3 is given explicitly.
    com_.LanguageFileName = SysAllocStringLen(L"a\xD800z", 3);
    expect_Refused(com_, false, "ConfigurationFile.LanguageFileName");

    clear_Com(com_);
    to_Com(sample(), types_->entries(), com_);
    auto* t = static_cast<::Translations*>(com_.Translations->pvData);
    SysFreeString(t[1].Language.Name);
    t[1].Language.Name = SysAllocStringLen(L"\xDC00", 1);
    // The path names the array element, zero-based, in parentheses.
    expect_Refused(com_, false, "ConfigurationFile.Translations(1).Language.Name");
}

TEST_F(RecordConvertTest, ReplaceFreesTheOldRecord) {
    to_Com(sample(), types_->entries(), com_);
    QJ_Language::ConfigurationFile smaller;
    smaller.LanguageFileName = "other.lan";
    smaller.indexes = {{9, "x", False}};
    // smaller has no translations, so the old Translations array is freed and left null.
    replace_Com(com_, smaller, types_->entries());
    EXPECT_EQ(from_Com(com_, true), smaller);
    EXPECT_EQ(com_.Translations, nullptr);
}

// What a caller's VariantClear, VariantCopy or SafeArrayCopy asks of the
// records' description: a deep copy and a complete release, nested records
// and arrays of records included.
TEST_F(RecordConvertTest, TheRecordDescriptionCopiesAndFreesWholeRecords) {
    to_Com(sample(), types_->entries(), com_);
    IRecordInfo* info = types_->configuration_File();
    void* copy = nullptr;
    // A deep copy: its Translations array is a different SAFEARRAY.
    ASSERT_EQ(info->RecordCreateCopy(&com_, &copy), S_OK);
    EXPECT_EQ(from_Com(*static_cast<::ConfigurationFile*>(copy), false), sample());
    EXPECT_NE(static_cast<::ConfigurationFile*>(copy)->Translations, com_.Translations);

    VARIANT original, copied;
    V_VT(&original) = VT_RECORD;
    V_RECORD(&original) = copy;
    V_RECORDINFO(&original) = info;
    // VariantClear releases V_RECORDINFO, so this AddRef balances the reference that original now
    // holds.
    info->AddRef();
    VariantInit(&copied);
    ASSERT_EQ(VariantCopy(&copied, &original), S_OK);
    EXPECT_EQ(from_Com(*static_cast<::ConfigurationFile*>(V_RECORD(&copied)), false), sample());
    EXPECT_EQ(VariantClear(&copied), S_OK);
    // Clearing original frees the copy made by RecordCreateCopy through the record description.
    EXPECT_EQ(VariantClear(&original), S_OK);

    SAFEARRAY* translations = nullptr;
    // A copy of an array of records duplicates the nested BSTRs too, so the Language.Name pointers
    // differ.
    ASSERT_EQ(SafeArrayCopy(com_.Translations, &translations), S_OK);
    auto* items = static_cast<::Translations*>(translations->pvData);
    EXPECT_EQ(wide(items[1].Language.Name), L"\u65e5\u672c\u8a9e");
    EXPECT_NE(items[1].Language.Name,
              static_cast<::Translations*>(com_.Translations->pvData)[1].Language.Name);
    EXPECT_EQ(SafeArrayDestroy(translations), S_OK);
}

}  // namespace
}  // namespace QJ_Language::com
