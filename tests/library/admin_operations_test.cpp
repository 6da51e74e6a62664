// Admin's record operations: results, listings and errors on small records.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "QJ_Language/Admin.h"
#include "QJ_Language/Error.h"
#include "QJ_Language/Version.h"

using namespace QJ_Language;

namespace {

ConfigurationFile with_File() {
    ConfigurationFile db;
    db.LanguageFileName = "x.lan";
    return db;
}

// Every Translations built here carries a Languages entry numbered 1, whatever the name, with all
// flags False. Code that matched translations by language number could not tell the languages
// apart here.
Translations tr(std::int32_t id, const std::string& object, const std::string& language,
                const std::string& value) {
    return Translations{Languages{1, language, False}, indexes{id, object, False}, False, value};
}

}  // namespace

// Each of these lookups answers one more than the highest number in use and never fills gaps; with
// nothing above zero the answer is 1.
TEST(AdminOperations, FirstAvailableNumbers) {
    Admin a;
    ConfigurationFile db = with_File();
    EXPECT_EQ(a.get_FirstAvailableIniIndex(db), 1);
    EXPECT_EQ(a.get_FirstAvailableLanguageIniIndex(db), 1);
    // The highest number is 5, so the answer is 6, and the free numbers 3 and 4 are not reused.
    db.indexes = {{1, "a", False}, {2, "b", False}, {5, "c", False}};
    EXPECT_EQ(a.get_FirstAvailableIniIndex(db), 6);
    // delete_Index returns a new database. With 5 gone the highest number is 2, so the answer
    // drops to 3.
    db = a.delete_Index(5, db);
    EXPECT_EQ(a.get_FirstAvailableIniIndex(db), 3);
    // Non-positive numbers count as nothing in use: -4 and 0 still give 1.
    db.indexes = {{-4, "a", False}, {0, "b", False}};
    EXPECT_EQ(a.get_FirstAvailableIniIndex(db), 1);
    // The next number would not fit: the lookup answers its neutral 0.
    db.indexes = {{INT32_MAX, "a", False}};
    EXPECT_EQ(a.get_FirstAvailableIniIndex(db), 0);
    // Languages follow the same rule: the highest number is 3, so the answer is 4; the -1 does not
    // matter.
    db.Languages = {{3, "English", False}, {-1, "German", False}};
    EXPECT_EQ(a.get_FirstAvailableLanguageIniIndex(db), 4);
}

TEST(AdminOperations, AppendInfoKeepsOneEntryPerParameterAndLanguage) {
    Admin a;
    // The key is project, form, optional control and parameter joined by dots. English is the
    // first language, so it is numbered 1, and the new key is numbered 1.
    ConfigurationFile db = a.append_Info("Proj", "Form1", "", "Caption", "Main", "English", with_File());
    db = a.append_Info("Proj", "Form1", "Command1", "Caption", " OK ", "English", std::move(db));
    // The same key and language as the first call: the value is replaced in place, so no third
    // translation and no new index entry appear.
    db = a.append_Info("Proj", "Form1", "", "Caption", "Main window", "English", std::move(db));
    // A new language for an existing key gets the next language number (2) and reuses index entry
    // 1.
    db = a.append_Info("Proj", "Form1", "", "Caption", "Hauptfenster", "German", std::move(db));

    ASSERT_EQ(db.indexes.size(), 2u);
    EXPECT_EQ(db.indexes[0], (indexes{1, "Proj.Form1.Caption", False}));
    EXPECT_EQ(db.indexes[1], (indexes{2, "Proj.Form1.Command1.Caption", False}));
    ASSERT_EQ(db.Languages.size(), 2u);
    EXPECT_EQ(db.Languages[1], (Languages{2, "German", False}));
    ASSERT_EQ(db.Translations.size(), 3u);
    EXPECT_EQ(db.Translations[0].value, "Main window");
    EXPECT_EQ(db.Translations[1].value, " OK ");  // stored untrimmed
    EXPECT_EQ(db.Translations[2],
              (Translations{Languages{2, "German", False}, indexes{1, "Proj.Form1.Caption", False}, False,
                            "Hauptfenster"}));
}

// Blank or whitespace-only values are refused, and the database comes back equal to its input.
TEST(AdminOperations, AppendInfoRefusesBlankValuesAndFilelessDatabases) {
    Admin a;
    const ConfigurationFile db = with_File();
    EXPECT_EQ(a.append_Info("P", "F", "", "Caption", "   ", "English", db), db);
    EXPECT_EQ(a.append_Info("P", "F", "", "Caption", "", "English", db), db);
    const ConfigurationFile fileless;
    EXPECT_EQ(a.append_Info("P", "F", "", "Caption", "x", "English", fileless), fileless);
    EXPECT_EQ(a.append_Slot("1", " ", "English", db), db);
    // No error is thrown for an unconvertible slot on a database without a file name. The missing
    // file is therefore detected before the slot is converted, unlike the throwing cases further
    // down.
    EXPECT_EQ(a.append_Slot("not a number", "x", "English", fileless), fileless);
}

// A matching entry numbered 0 is given the first available number (7 + 1 = 8). Its translation
// follows it to 8 and has its value replaced, and no second translation is added.
TEST(AdminOperations, AppendInfoNumbersAnUnnumberedEntry) {
    Admin a;
    ConfigurationFile db = with_File();
    db.indexes = {{7, "other", False}, {0, "P.F.Caption", True}};
    db.Translations = {tr(0, "P.F.Caption", "English", "old")};
    db = a.append_Info("P", "F", "", "Caption", "new", "English", std::move(db));
    EXPECT_EQ(db.indexes[1], (indexes{8, "P.F.Caption", True}));  // flag left as it was
    ASSERT_EQ(db.Translations.size(), 1u);
    EXPECT_EQ(db.Translations[0].Object, (indexes{8, "P.F.Caption", True}));
    EXPECT_EQ(db.Translations[0].value, "new");
}

TEST(AdminOperations, SetIndexRenumbersByNameButAlwaysAddsReserved) {
    Admin a;
    ConfigurationFile db = with_File();
    // set_Index works on the database it is given and returns that same object.
    ConfigurationFile& same = a.set_Index("P.F.Caption", 3, db);
    EXPECT_EQ(&same, &db);
    // An existing name is renumbered (3 becomes 9) instead of being added again.
    a.set_Index("P.F.Caption", 9, db);
    // "#reserved" is added on every call, so after these two calls there are three entries.
    a.set_Index("#reserved", 4, db);
    a.set_Index("#reserved", 4, db);
    ASSERT_EQ(db.indexes.size(), 3u);
    EXPECT_EQ(db.indexes[0], (indexes{9, "P.F.Caption", False}));
    EXPECT_EQ(db.indexes[2], (indexes{4, "#reserved", False}));
    // The upper bound is size minus one, giving -1 for an empty list.
    EXPECT_EQ(a.get_ArrayUbound_Indexes(db.indexes), 2);
    EXPECT_EQ(a.get_ArrayUbound_Indexes({}), -1);
}

// Works without a file name. Each new name gets the first available language number: 5 leads to 6,
// then 7.
TEST(AdminOperations, SetLanguageAddsOnceWithTheNextNumber) {
    Admin a;
    ConfigurationFile db;
    db.Languages = {{5, "English", False}};
    a.set_Language("English", db);
    a.set_Language("english", db);  // names are case-sensitive
    // An empty name is added like any other.
    a.set_Language("", db);
    ASSERT_EQ(db.Languages.size(), 3u);
    EXPECT_EQ(db.Languages[1], (Languages{6, "english", False}));
    EXPECT_EQ(db.Languages[2], (Languages{7, "", False}));
}

TEST(AdminOperations, AppendSlotAddsReservedEntryEvenForAnExistingNumber) {
    Admin a;
    ConfigurationFile db = with_File();
    db.indexes = {{2, "P.F.Caption", False}};
    // The slot is trimmed to 2. A "#reserved" entry numbered 2 is added even though entry 2
    // already exists.
    db = a.append_Slot(" 2 ", "Hello", "English", std::move(db));
    ASSERT_EQ(db.indexes.size(), 2u);
    EXPECT_EQ(db.indexes[1], (indexes{2, "#reserved", False}));
    ASSERT_EQ(db.Translations.size(), 1u);
    // The Object is the first entry numbered 2, as get_IndexBYindex gives it.
    EXPECT_EQ(db.Translations[0].Object, (indexes{2, "P.F.Caption", False}));
    EXPECT_EQ(db.Translations[0].Language, (Languages{1, "English", False}));
}

// The slot text is converted the way CLng converts it. Halves round to the even number (2.5 gives
// 2, 3.5 gives 4, -2.5 gives -2), e or D marks an exponent, and &H and &O mark hexadecimal and
// octal. Up to eight hex digits are read as a 32-bit pattern, so &HFFFFFFFF gives -1 while &HFFFF
// stays 65535.
TEST(AdminOperations, SlotConvertsLikeCLng) {
    const struct {
        const char* slot;
        std::int32_t n;
    } ok[] = {{"12", 12},
              {"  12 ", 12},
              {"+3", 3},
              {"-7", -7},
              {"2.5", 2},
              {"3.5", 4},
              {"-2.5", -2},
              {"0.4", 0},
              {"1e3", 1000},
              {"1.5D1", 15},
              {"&H10", 16},
              {"&hff", 255},
              // A string is not a literal: four hex digits are not an Integer.
              {"&HFFFF", 65535},
              {"&H8000", 32768},
              {"&O177777", 65535},
              {"&H10000", 65536},
              {"&HFFFFFFFF", -1},
              {"&O17", 15},
              {"2147483647", INT32_MAX},
              {"-2147483648", INT32_MIN}};
    Admin a;
    for (const auto& c : ok) {
        const ConfigurationFile db = a.append_Slot(c.slot, "v", "L", with_File());
        ASSERT_EQ(db.indexes.size(), 1u) << c.slot;
        EXPECT_EQ(db.indexes[0].iniID, c.n) << c.slot;
    }
    // Text that does not parse is a type mismatch. A value outside the 32-bit range is an
    // overflow, and that includes 2147483647.5, which rounds up to 2147483648.
    const struct {
        const char* slot;
        long error;
    } bad[] = {{"", kErrTypeMismatch},       {"   ", kErrTypeMismatch},     {"abc", kErrTypeMismatch},
               {"1 2", kErrTypeMismatch},    {"12a", kErrTypeMismatch},     {".", kErrTypeMismatch},
               {"1e", kErrTypeMismatch},     {"&H", kErrTypeMismatch},      {"&HG", kErrTypeMismatch},
               {"2147483648", kErrOverflow}, {"-2147483649", kErrOverflow}, {"2147483647.5", kErrOverflow},
               {"1e300", kErrOverflow},      {"&H100000000", kErrOverflow}};
    // On a database that has a file name, a bad slot makes append_Slot throw Error carrying the
    // number expected for that case.
    for (const auto& c : bad) {
        try {
            (void)a.append_Slot(c.slot, "v", "L", with_File());
            ADD_FAILURE() << "no error for " << c.slot;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), c.error) << c.slot;
        }
    }
}

TEST(AdminOperations, UpdateSlotReplacesOrAddsTheTextOfASlot) {
    Admin a;
    ConfigurationFile db = with_File();
    db.indexes = {{1, "P.F.Caption", False}, {2, "#reserved", False}};
    db.Languages = {{1, "English", False}, {2, "German", True}};
    db.Translations = {tr(1, "P.F.Caption", "English", "Main"), tr(2, "#reserved", "German", "Hallo")};

    // Existing: value replaced, Language refreshed from the Languages entry.
    ConfigurationFile r = a.update_Slot("2", "Servus", "German", db);
    ASSERT_EQ(r.Translations.size(), 2u);
    EXPECT_EQ(r.Translations[1].value, "Servus");
    EXPECT_EQ(r.Translations[1].Language, (Languages{2, "German", True}));

    // Another language has slot 1: the new translation copies its Object.
    r = a.update_Slot("1", "Haupt", "German", db);
    ASSERT_EQ(r.Translations.size(), 3u);
    EXPECT_EQ(r.Translations[2],
              (Translations{Languages{2, "German", True}, indexes{1, "P.F.Caption", False}, False, "Haupt"}));

    // No language has slot 5: the index entry numbered 5 becomes the Object.
    db.indexes.push_back({5, "P.F.Command1.Caption", True});
    // No text uses slot 5, so the index entry numbered 5 becomes the Object.
    r = a.update_Slot("5", "OK", "French", db);
    // update_Slot adds the missing language to the database it was passed, not just to its result.
    EXPECT_EQ(db.Languages.size(), 3u);  // the language is added in place
    ASSERT_EQ(r.Translations.size(), 3u);
    EXPECT_EQ(r.Translations[2], (Translations{Languages{3, "French", False},
                                               indexes{5, "P.F.Command1.Caption", True}, False, "OK"}));
    EXPECT_EQ(r.indexes, db.indexes);

    // A number nobody knows: added as a numbered text, never another text's Object.
    r = a.update_Slot("9", "New", "English", db);
    ASSERT_EQ(r.indexes.size(), 4u);
    EXPECT_EQ(r.indexes[3], (indexes{9, "#reserved", False}));
    EXPECT_EQ(r.Translations.back(),
              (Translations{Languages{1, "English", False}, indexes{9, "#reserved", False}, False, "New"}));

    // Even into an undimensioned Translations array.
    ConfigurationFile empty = with_File();
    r = a.update_Slot("3", "x", "English", std::move(empty));
    ASSERT_EQ(r.Translations.size(), 1u);
    EXPECT_EQ(r.Translations[0].Object, (indexes{3, "#reserved", False}));
}

TEST(AdminOperations, UpdateSlotErrorsReturnTheDatabaseAsItStands) {
    Admin a;
    ConfigurationFile db = with_File();
    // "x" cannot be converted, yet nothing is thrown: the database is returned as it stands,
    // German included.
    const ConfigurationFile r = a.update_Slot("x", "v", "German", db);
    ASSERT_EQ(db.Languages.size(), 1u);  // added before the Slot failed
    EXPECT_EQ(r, db);
    ConfigurationFile fileless;
    // Without a file name the result is an empty database, and the argument is left without the
    // language.
    EXPECT_EQ(a.update_Slot("1", "v", "German", fileless), ConfigurationFile{});
    EXPECT_TRUE(fileless.Languages.empty());
}

TEST(AdminOperations, GetTranslatedFallsBackToTheDefaultLanguage) {
    Admin a;
    ConfigurationFile db = with_File();
    db.Languages = {{1, "English", False}, {2, "German", False}};
    db.Translations = {tr(1, "P.F.Caption", "English", "Main"), tr(1, "P.F.Caption", "German", "Haupt"),
                       tr(2, "P.F.Text", "English", "Text")};
    // Both German and English texts carry language number 1 (see tr), so finding "Haupt" shows the
    // match is made on the language name.
    EXPECT_EQ(a.get_Translated("German", 1, db), "Haupt");
    // German has no text for index 2, so the default language's text is used. The default is the
    // first Languages entry, here English.
    EXPECT_EQ(a.get_Translated("German", 2, db), "Text");
    // Passing False turns the fallback off.
    EXPECT_EQ(a.get_Translated("German", 2, db, False), "");
    EXPECT_EQ(a.get_Translated("Klingon", 2, db), "Text");
    EXPECT_EQ(a.get_Translated("German", 3, db), "");
    db.Languages[0].Name = "";  // no default language: no fallback
    EXPECT_EQ(a.get_Translated("German", 2, db), "");
    db.Translations.clear();
    EXPECT_EQ(a.get_Translated("English", 1, db), "");
}

// Each lookup answers the first match in list order. Without a match it answers an empty value, 0
// or False.
TEST(AdminOperations, LookupsAnswerTheFirstMatchOrTheNeutralValue) {
    Admin a;
    const ConfigurationFile empty;
    EXPECT_EQ(a.exists_Language("English", empty), False);
    EXPECT_EQ(a.get_Index("x", empty), indexes{});
    EXPECT_EQ(a.get_IndexBYindex(1, empty), indexes{});
    EXPECT_EQ(a.get_ObjectName(1, empty), "");
    EXPECT_EQ(a.get_LanguageName(1, empty), "");
    EXPECT_EQ(a.get_DefaultLanguage(empty), "");
    EXPECT_EQ(a.get_TranslationIndex(1, "English", empty), 0);
    EXPECT_EQ(a.get_TranslationID("x", "English", empty), 0);
    EXPECT_EQ(
        a.get_NumberOfIndexes(empty) + a.get_NumberOfLanguages(empty) + a.get_NumberOfTranslations(empty), 0);

    ConfigurationFile db = with_File();
    db.indexes = {{3, "a", False}, {4, "b", False}, {3, "b", True}};
    db.Languages = {{2, "German", False}, {1, "English", False}, {1, "French", False}};
    db.Translations = {tr(4, "b", "English", "x"), tr(3, "a", "German", "y"), tr(4, "b", "English", "z"),
                       tr(3, "b", "German", "w")};
    // Two entries are named "b"; the earlier one, numbered 4, wins over {3, b, True}.
    EXPECT_EQ(a.get_Index("b", db), (indexes{4, "b", False}));
    EXPECT_EQ(a.get_IndexBYindex(3, db), (indexes{3, "a", False}));
    EXPECT_EQ(a.get_ObjectName(4, db), "b");
    EXPECT_EQ(a.get_LanguageName(1, db), "English");  // a number, not a position
    EXPECT_EQ(a.get_DefaultLanguage(db), "German");
    // 0 is both a found position and the not-found answer, so exists_TranslationObjectIndex is
    // needed to tell them apart.
    EXPECT_EQ(a.get_TranslationIndex(4, "English", db), 0);  // position 0 is found
    EXPECT_EQ(a.exists_TranslationObjectIndex(4, "English", db), True);
    EXPECT_EQ(a.get_TranslationIndex(3, "German", db), 1);
    // The answer is 3, taken from the matching text's own Object, although get_Index("b") would
    // give 4.
    EXPECT_EQ(a.get_TranslationID("b", "German", db), 3);
    EXPECT_EQ(a.exists_Translation("b", "French", db), False);
    EXPECT_EQ(a.exists_Language("French", db), True);
}

TEST(AdminOperations, Listings) {
    Admin a;
    ConfigurationFile db;
    EXPECT_EQ(a.get_IndexesName(db), "");
    EXPECT_EQ(a.get_Translations(db), "");
    db.indexes = {{1, "P.F.Caption", False}, {-2, "#reserved", False}};
    // Each entry is written as "number, name", with CR LF between entries and none at the end.
    EXPECT_EQ(a.get_IndexesName(db), "1, P.F.Caption\r\n-2, #reserved");
    db.Translations = {tr(2, "#reserved", "English", "Hello"), tr(1, "P.F.Caption", "English", "Main"),
                       tr(2, "#reserved", "German", "Hallo"), tr(1, "P.F.Caption", "German", "a, b")};
    // The "#reserved" texts are left out, and the listing starts with CR LF. Values are written
    // unquoted, so "a, b" keeps its comma.
    EXPECT_EQ(a.get_Translations(db), "\r\n1, P.F.Caption, English, Main\r\n1, P.F.Caption, German, a, b");
}

// "Name" is refused while "name" is accepted, so that name is matched exactly. Picture and
// MouseIcon are also refused inside other names and in any case ("myPICTUREbox"). An empty name is
// accepted.
TEST(AdminOperations, IncludeProperty) {
    Admin a;
    for (const char* name : {"Name", "Left", "hWnd", "ImageList", "_Default", "Picture", "ConnectionString",
                             "DownPicture", "myPICTUREbox", "MouseIcon", "OLEDBString", "DragIcon_mouseicon"})
        EXPECT_EQ(a.IncludeProperty(name), False) << name;
    for (const char* name : {"Caption", "ToolTipText", "Text", "name", "Tag", ""})
        EXPECT_EQ(a.IncludeProperty(name), True) << name;
}

TEST(AdminOperations, ParameterComponent) {
    Admin a;
    EXPECT_EQ(a.get_ParameterComponent("Project1", "Form1", "Command1(2)", "Caption"),
              "Project1.Form1.Command1(2).Caption");
    // Project and parameter are trimmed, and an empty control adds no part.
    EXPECT_EQ(a.get_ParameterComponent(" Project1", "Form1", "", "Caption "), "Project1.Form1.Caption");
}

TEST(AdminOperations, DeleteIndexRemovesTheTextThenValidates) {
    Admin a;
    ConfigurationFile db = with_File();
    db.indexes = {{1, "a", False}, {2, "b", False}, {2, "dup", False}};
    db.Translations = {tr(1, "a", "English", "x"), tr(2, "b", "English", "\"y\"")};
    const ConfigurationFile before = db;
    // delete_Index leaves its argument unchanged. Entry 1 and its text go, and validation also
    // drops the later entry sharing number 2, so only "b" remains.
    ConfigurationFile r = a.delete_Index(1, db);
    EXPECT_EQ(db, before);
    ASSERT_EQ(r.indexes.size(), 1u);
    EXPECT_EQ(r.indexes[0].Name, "b");
    ASSERT_EQ(r.Translations.size(), 1u);
    EXPECT_EQ(r.Translations[0].value, "\"y\"");  // texts are kept as they are
    // Deleting the last text leaves undimensioned arrays, which validation leaves alone.
    r = a.delete_Index(2, std::move(r));
    EXPECT_TRUE(r.indexes.empty());
    EXPECT_TRUE(r.Translations.empty());
}

TEST(AdminOperations, VersionAndDeclarations) {
    Admin a;
    // The version string is the one declared as kVersion.
    EXPECT_EQ(a.version(), "1.0.239");
    EXPECT_EQ(a.version(), kVersion);
    EXPECT_EQ(a.get_QJDeclarationsModuleName(), "QJ_Language_shared");
    const std::string text = a.get_QJDeclarations();
    // The lines are joined by CR LF, with none after "End Sub".
    EXPECT_EQ(text,
              "Option Explicit\r\n"
              "Public MyQJ_Language As New QJ_Language.Main, LanguageInUse As String\r\n"
              "Public Sub QJ_Language_InitialSetup(ByVal ConfigurationFileName As String)\r\n"
              "MyQJ_Language.load_LanguageFile ConfigurationFileName\r\n"
              "MyQJ_Language.set_Language MyQJ_Language.get_DefaultLanguage\r\n"
              "End Sub");
    // A fresh instance gives the same text, so the text does not depend on any earlier calls.
    EXPECT_EQ(Admin().get_QJDeclarations(), text);
}
