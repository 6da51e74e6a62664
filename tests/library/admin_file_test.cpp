// Admin's loading and saving: the held database, stamping and validation on
// save, atomic replacement, and failures that change nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "QJ_Language/Admin.h"
#include "QJ_Language/Codepage.h"
#include "QJ_Language/Hooks.h"
#include "lan/LanFormat.h"
#include "qj/Process.h"

using namespace QJ_Language;
namespace fs = std::filesystem;

namespace {

class AdminFile : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string made = qj::make_TempFolder("qj_admin");
        ASSERT_FALSE(made.empty());
        dir_ = made;
        admin_.set_Clock([this] { return now_; });
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
        set_YieldHandler({});
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    static std::string read(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void write(const std::string& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static std::string encoded(const ConfigurationFile& db) {
        auto bytes = lan::encode(db, *Codepage::current());
        EXPECT_TRUE(bytes.ok());
        return bytes.ok() ? bytes.value() : std::string();
    }

    ConfigurationFile sample(const std::string& file, int texts = 2) {
        ConfigurationFile db;
        db.LanguageFileName = file;
        for (int i = 1; i <= texts; ++i)
            db = admin_.append_Info("Proj", "Form1", "Ctl" + std::to_string(i), "Caption",
                                    "Text " + std::to_string(i), "English", std::move(db));
        return db;
    }

    fs::path dir_;
    Admin admin_;
    double now_ = 46368.25;  // 2026-12-12 06:00
};

}  // namespace

TEST_F(AdminFile, SaveStampsValidatesYieldsOnceAndLoadsBack) {
    ConfigurationFile db = sample(path("a.lan"));
    db.indexes.push_back({1, "duplicate number", False});
    db.Translations[0].value = "say \"hi\"";
    int yields = 0;
    set_YieldHandler([&] { ++yields; });

    ASSERT_TRUE(admin_.save_LanguageFile(db)) << admin_.last_Error();
    EXPECT_EQ(yields, 1);
    EXPECT_EQ(admin_.last_Error(), "");
    // The caller's record now holds exactly what was written.
    EXPECT_EQ(db.UpdateDate, now_);
    EXPECT_EQ(db.version, "1.0.239");
    EXPECT_EQ(db.indexes.size(), 2u);
    EXPECT_EQ(db.Translations[0].value, "say \"hi\"");  // quotes are text: the application shows them
    EXPECT_EQ(read(path("a.lan")), encoded(db));

    Admin other;
    ASSERT_TRUE(other.load_LanguageFile(path("a.lan")));
    EXPECT_EQ(other.get_ConfigurationFile(), db);
}

TEST_F(AdminFile, SavingTwiceGivesTheSameBytesAndAShorterSaveLeavesNoTail) {
    ConfigurationFile db = sample(path("a.lan"), 20);
    ASSERT_TRUE(admin_.save_LanguageFile(db));
    const std::string first = read(path("a.lan"));
    ASSERT_TRUE(admin_.save_LanguageFile(db));
    EXPECT_EQ(read(path("a.lan")), first);

    ConfigurationFile shorter = sample(path("a.lan"), 1);
    ASSERT_TRUE(admin_.save_LanguageFile(shorter));
    EXPECT_EQ(read(path("a.lan")), encoded(shorter));
    EXPECT_LT(fs::file_size(path("a.lan")), first.size());
}

TEST_F(AdminFile, LoadingNamesThePathOpenedAndValidatesOnlyWhenAsked) {
    ConfigurationFile raw = sample("C:\\elsewhere.lan");
    raw.indexes.push_back({0, "unnumbered", False});
    raw.Translations.push_back(raw.Translations[0]);
    write(path("raw.lan"), encoded(raw));

    ASSERT_TRUE(admin_.load_LanguageFile(path("raw.lan")));
    ConfigurationFile held = admin_.get_ConfigurationFile();
    EXPECT_EQ(held.LanguageFileName, path("raw.lan"));
    EXPECT_EQ(held.indexes, raw.indexes);
    EXPECT_EQ(held.Translations, raw.Translations);

    held = admin_.get_ConfigurationFile(path("raw.lan"), True);
    EXPECT_EQ(held.indexes.size(), 2u);
    EXPECT_EQ(held.Translations.size(), 2u);
    // Only True (-1) asks for validation.
    held = admin_.get_ConfigurationFile(path("raw.lan"), 1);
    EXPECT_EQ(held.indexes.size(), 3u);
}

TEST_F(AdminFile, AFailedLoadKeepsTheHeldDatabase) {
    const ConfigurationFile db = sample("C:\\x.lan");
    write(path("good.lan"), encoded(db));
    ASSERT_TRUE(admin_.load_LanguageFile(path("good.lan")));
    const ConfigurationFile held = admin_.get_ConfigurationFile();

    const std::string bytes = encoded(db);
    write(path("cut.lan"), bytes.substr(0, bytes.size() - 3));
    EXPECT_FALSE(admin_.load_LanguageFile(path("cut.lan"), True));
    EXPECT_EQ(admin_.get_ConfigurationFile(), held);
    EXPECT_NE(admin_.last_Error().find(path("cut.lan")), std::string::npos) << admin_.last_Error();
    EXPECT_NE(admin_.last_Error().find("byte"), std::string::npos) << admin_.last_Error();

    // A missing file keeps the earlier database, its LanguageFileName too.
    EXPECT_EQ(admin_.get_ConfigurationFile(path("missing.lan")), held);
    EXPECT_FALSE(admin_.load_LanguageFile(""));
    EXPECT_EQ(admin_.get_ConfigurationFile().LanguageFileName, path("good.lan"));
    EXPECT_NE(admin_.last_Error(), "");

    ASSERT_TRUE(admin_.load_LanguageFile(path("good.lan")));
    EXPECT_EQ(admin_.last_Error(), "");
}

TEST_F(AdminFile, AnOversizedStringFailsTheSaveAndKeepsTheOldFile) {
    ConfigurationFile db = sample(path("a.lan"));
    ASSERT_TRUE(admin_.save_LanguageFile(db));
    const std::string before = read(path("a.lan"));

    db.Translations[1].value = std::string(65536, 'x');
    db.indexes.push_back({1, "duplicate number", False});
    EXPECT_FALSE(admin_.save_LanguageFile(db));
    EXPECT_EQ(read(path("a.lan")), before);
    EXPECT_NE(admin_.last_Error().find(path("a.lan")), std::string::npos) << admin_.last_Error();
    // Which text it is, not only its record number.
    EXPECT_NE(admin_.last_Error().find("The text of ID " + std::to_string(db.Translations[1].Object.iniID) + " (" +
                                       db.Translations[1].Object.Name + ") in " +
                                       db.Translations[1].Language.Name + " is 65536 bytes"),
              std::string::npos)
        << admin_.last_Error();
    EXPECT_EQ(db.indexes.size(), 2u);  // still stamped and validated

    db.Translations[1].value = std::string(65535, 'x');  // the largest that fits
    EXPECT_TRUE(admin_.save_LanguageFile(db)) << admin_.last_Error();
}

// A file of several megabytes goes to disk in many pieces: the bytes must be
// those of the whole image, and a string that cannot be written near the end,
// after most of the file went out, must still leave the old file alone.
TEST_F(AdminFile, ALargeSaveIsStreamedByteForByteAndAFailureLateInItKeepsTheOldFile) {
    ConfigurationFile db;
    db.LanguageFileName = path("big.lan");
    db.Languages = {{1, "English", False}, {2, "Deutsch", False}};
    for (int i = 1; i <= 12'000; ++i) {
        const indexes entry{i, "Proj.Form" + std::to_string(i % 97) + ".Ctl" + std::to_string(i) + ".Caption",
                            False};
        db.indexes.push_back(entry);
        for (const Languages& language : db.Languages)
            db.Translations.push_back({language, entry, False, std::string(150, 'a' + i % 26) + "é"});
    }
    ASSERT_TRUE(admin_.save_LanguageFile(db)) << admin_.last_Error();
    const std::string before = read(path("big.lan"));
    ASSERT_GT(before.size(), std::size_t{4} << 20);
    EXPECT_EQ(before, encoded(db));

    db.Translations[db.Translations.size() - 2].value = std::string(65536, 'x');
    EXPECT_FALSE(admin_.save_LanguageFile(db));
    const Translations& long_one = db.Translations[db.Translations.size() - 2];
    EXPECT_NE(admin_.last_Error().find("The text of ID " + std::to_string(long_one.Object.iniID) + " (" +
                                       long_one.Object.Name + ")"),
              std::string::npos)
        << admin_.last_Error();
    EXPECT_NE(admin_.last_Error().find(path("big.lan")), std::string::npos);
    EXPECT_EQ(read(path("big.lan")), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // no temporary left
}

TEST_F(AdminFile, SavesThatCannotWriteReportFailure) {
    ConfigurationFile db = sample("");
    EXPECT_FALSE(admin_.save_LanguageFile(db));
    EXPECT_EQ(db.version, "1.0.239");
    db.LanguageFileName = path("no/such/folder/a.lan");
    EXPECT_FALSE(admin_.save_LanguageFile(db));
    EXPECT_FALSE(fs::exists(path("no")));
}

TEST_F(AdminFile, HeldDatabaseIsCopiedInAndOut) {
    EXPECT_EQ(Admin().get_ConfigurationFile(), ConfigurationFile{});
    ConfigurationFile db = sample("x.lan");
    admin_.set_ConfigurationFile(db);
    ConfigurationFile out = admin_.get_ConfigurationFile();
    out.indexes.clear();
    EXPECT_EQ(admin_.get_ConfigurationFile(), db);
    admin_.set_ConfigurationFile(ConfigurationFile{});
    EXPECT_EQ(admin_.get_NumberOfIndexes(admin_.get_ConfigurationFile()), 0);
}

TEST(AdminClock, LocalDateIsDaysSince18991230) {
    const double now = Admin::current_LocalDate();
    EXPECT_GT(now, 45000.0);  // after 2023
    EXPECT_LT(now, 80000.0);
}
