// Validation of a language database, rule by rule, with its report.
#include <gtest/gtest.h>

#include "QJ_Language/Database.h"

using namespace QJ_Language;

namespace {

Translations tr(std::int32_t id, const std::string& language, const std::string& value) {
    return Translations{Languages{1, language, False}, indexes{id, "p" + std::to_string(id), False}, False,
                        value};
}

}  // namespace

TEST(DatabaseValidation, DropsUnnumberedAndDuplicateEntriesKeepingTheFirstAndEveryText) {
    ConfigurationFile db;
    db.Languages = {{1, "English", False}, {1, "English", False}};  // never touched
    db.indexes = {
        {1, "a", False}, {0, "zero", False}, {1, "other name", False}, {-3, "neg", False}, {2, "b", False}};
    db.Translations = {tr(1, "English", "first"),  tr(0, "English", "unnumbered"),
                       tr(1, "English", "second"), tr(1, "German", "say \"hi\""),
                       tr(7, "English", "orphan"), tr(1, "German", "dup \"q\"")};
    ValidationReport r;
    const ConfigurationFile v = validate_ConfigurationFile(db, &r);

    EXPECT_TRUE(r.applied);
    EXPECT_EQ(r.unnumbered_indexes, 2u);
    EXPECT_EQ(r.duplicate_indexes, 1u);
    EXPECT_EQ(r.unnumbered_translations, 1u);
    EXPECT_EQ(r.values_with_quotes, 2u);
    EXPECT_EQ(r.duplicate_translations, 2u);

    EXPECT_EQ(v.indexes, (std::vector<indexes>{{1, "a", False}, {2, "b", False}}));
    EXPECT_EQ(v.Languages, db.Languages);
    ASSERT_EQ(v.Translations.size(), 3u);
    EXPECT_EQ(v.Translations[0].value, "first");
    EXPECT_EQ(v.Translations[1].value, "say \"hi\"");  // quotes are text like any other
    EXPECT_EQ(v.Translations[2].value, "orphan");      // its text has no index entry: kept
}

TEST(DatabaseValidation, GivesBackTheInputWhenARuleCannotApply) {
    ConfigurationFile base;
    base.indexes = {{1, "a", False}, {1, "b", False}};
    base.Translations = {tr(1, "English", "\"x\""), tr(1, "English", "y")};

    const struct {
        const char* what;
        void (*change)(ConfigurationFile&);
    } cases[] = {
        {"undimensioned indexes", [](ConfigurationFile& db) { db.indexes.clear(); }},
        {"undimensioned Translations", [](ConfigurationFile& db) { db.Translations.clear(); }},
        {"every index unnumbered",
         [](ConfigurationFile& db) {
             db.indexes = {{0, "a", False}, {-1, "b", False}};
         }},
        {"every translation unnumbered",
         [](ConfigurationFile& db) {
             for (auto& t : db.Translations) t.Object.iniID = 0;
         }},
    };
    for (const auto& c : cases) {
        ConfigurationFile db = base;
        c.change(db);
        ValidationReport r;
        EXPECT_EQ(validate_ConfigurationFile(db, &r), db) << c.what;
        EXPECT_FALSE(r.applied) << c.what;
    }
}

TEST(DatabaseValidation, DatabaseValidatesInPlaceAndStaysIndexed) {
    ConfigurationFile db;
    db.LanguageFileName = "x.lan";
    db.indexes = {{1, "a", False}, {1, "b", False}};
    db.Languages = {{1, "English", False}};
    db.Translations = {tr(1, "English", "x"), tr(1, "English", "y")};
    Database d(db);
    ValidationReport r;
    d.validate(&r);
    EXPECT_TRUE(r.applied);
    EXPECT_EQ(d.record(), validate_ConfigurationFile(db));
    EXPECT_EQ(d.get_Index("b"), indexes{});
    EXPECT_EQ(d.get_Translated("English", 1), "x");
    d.append_Info("P", "F", "", "Caption", "z", "English");
    EXPECT_EQ(d.get_Index("P.F.Caption").iniID, 2);
}

TEST(DatabaseValidation, FindsDuplicatesOfScatteredNumbers) {
    // A large number met early and again after many small ones is still a duplicate.
    ConfigurationFile db;
    db.indexes.push_back({5000, "early", False});
    db.Translations.push_back(tr(5000, "English", "early"));
    for (int i = 1; i <= 1200; ++i) {
        db.indexes.push_back({i, "n", False});
        db.Translations.push_back(tr(i, "English", "v"));
    }
    db.indexes.push_back({5000, "late", False});
    db.Translations.push_back(tr(5000, "English", "late"));
    ValidationReport r;
    const ConfigurationFile v = validate_ConfigurationFile(std::move(db), &r);
    EXPECT_EQ(r.duplicate_indexes, 1u);
    EXPECT_EQ(r.duplicate_translations, 1u);
    EXPECT_EQ(v.indexes.front().Name, "early");
    EXPECT_EQ(v.Translations.back().value, "v");
}
