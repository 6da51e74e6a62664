// One failure type from the file layer to the public edge: each way a
// language or profile file can fail keeps its category, file and place, and
// the older contracts (Admin and Main's last_Error(), profile_LastWriteError,
// the numbered Error) say exactly what the failure says.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "QJ_Language/Admin.h"
#include "QJ_Language/Error.h"
#include "QJ_Language/Failure.h"
#include "QJ_Language/LanguageFile.h"
#include "QJ_Language/LanguageFileJson.h"
#include "QJ_Language/Main.h"
#include "QJ_Language/Profile.h"
#include "qj/Process.h"

using namespace QJ_Language;
namespace fs = std::filesystem;

namespace {

class FailureEdge : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string made = qj::make_TempFolder("qj_failure");
        ASSERT_FALSE(made.empty());
        dir_ = made;
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_ / "readonly.lan", fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    static void write(const std::string& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static ConfigurationFile sample(const std::string& file, std::string text = "Hello") {
        ConfigurationFile db;
        db.LanguageFileName = file;
        db =
            Admin().append_Info("Proj", "Form1", "Ctl", "Caption", std::move(text), "English", std::move(db));
        return db;
    }

    fs::path dir_;
};

TEST(FailureNumbers, EachCategoryHasTheRuntimeNumberBasicCallersKnow) {
    const struct {
        Category category;
        long number;
    } cases[] = {
        {Category::NotFound, 53},  {Category::Access, 75},     {Category::Io, 57},
        {Category::Truncated, 62}, {Category::Malformed, 321}, {Category::TooLarge, 6},
        {Category::Unstorable, 5}, {Category::Usage, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(error_Number(c.category), c.number) << static_cast<int>(c.category);
        Failure f = fail(c.category, "why", "f.lan");
        f.offset = 7;
        const Error e = to_Error(f);
        EXPECT_EQ(e.number(), c.number);
        EXPECT_EQ(e.description(), "f.lan: at byte 7: why");
    }
}

TEST(FailureNumbers, SystemErrorsChooseTheCategory) {
    const struct {
        int err;
        Category category;
    } cases[] = {
        {ENOENT, Category::NotFound}, {ENOTDIR, Category::NotFound},
        {EACCES, Category::Access},   {EPERM, Category::Access},
        {EROFS, Category::Access},    {ENOSPC, Category::Io},
        {EISDIR, Category::Io},       {0, Category::Io},
    };
    for (const auto& c : cases) {
        const Failure f = fail_System("x", "cannot", c.err);
        EXPECT_EQ(f.category, c.category) << c.err;
        EXPECT_EQ(f.system_error, c.err);
        EXPECT_EQ(f.file, "x");
    }
}

// Each failure a caller meets, made for real: the library's result keeps
// the category and file, and Admin's bool + last_Error() and Main's
// last_Error() give the same line, made from it.
TEST_F(FailureEdge, LoadFailuresReachEveryContractWhole) {
    write(path("cut.lan"), std::string("\x05\x00" "ab", 4));
    write(path("empty.lan"), "");
    fs::create_directory(dir_ / "folder.lan");
    const struct {
        std::string file;
        Category category;
        bool has_offset;
    } cases[] = {
        {path("missing.lan"), Category::NotFound, false},
        {path("no/such/folder/x.lan"), Category::NotFound, false},
        {path("cut.lan"), Category::Truncated, true},
        {path("empty.lan"), Category::Truncated, true},
        {path("folder.lan"), Category::Io, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto read = read_LanguageFile(c.file);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().category, c.category);
        EXPECT_EQ(read.error().file, c.file);
        EXPECT_EQ(read.error().offset.has_value(), c.has_offset);

        const auto counted = count_LanguageFile(c.file);
        ASSERT_FALSE(counted);
        EXPECT_EQ(counted.error().category, c.category);

        Admin admin;
        EXPECT_FALSE(admin.load_LanguageFile(c.file));
        ASSERT_TRUE(admin.last_Failure().has_value());
        EXPECT_EQ(admin.last_Failure()->category, c.category);
        EXPECT_EQ(admin.last_Error(), read.error().describe());

        Main main;
        EXPECT_FALSE(main.load_LanguageFile(c.file));
        EXPECT_EQ(main.last_Error(), read.error().describe());
        ASSERT_TRUE(main.last_Failure().has_value());
        EXPECT_EQ(main.last_Failure()->category, c.category);
        EXPECT_FALSE(main.load_LanguageFile(c.file, True));
        EXPECT_EQ(main.last_Error(), read.error().describe());
    }
}

TEST_F(FailureEdge, SaveFailuresReachAdminWholeAndASuccessClearsThem) {
    const std::string readonly = path("readonly.lan");
    write(readonly, "");
    fs::permissions(readonly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const struct {
        std::string file;
        std::string text;
        Category category;
    } cases[] = {
        {path("no/such/folder/x.lan"), "Hello", Category::NotFound},
        {readonly, "Hello", Category::Access},
        {path("long.lan"), std::string(kMaxLanguageFileTextBytes + 1, 'x'), Category::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ConfigurationFile db = sample(c.file, c.text);
        const Status written = write_LanguageFile(c.file, db);
        ASSERT_FALSE(written);
        EXPECT_EQ(written.error().category, c.category);
        EXPECT_EQ(written.error().file, c.file);

        Admin admin;
        EXPECT_FALSE(admin.save_LanguageFile(db));
        ASSERT_TRUE(admin.last_Failure().has_value());
        EXPECT_EQ(admin.last_Failure()->category, c.category);
        EXPECT_EQ(admin.last_Error(), written.error().describe());
        EXPECT_EQ(error_Number(admin.last_Failure()->category), to_Error(written.error()).number());

        ConfigurationFile good = sample(path("good.lan"));
        EXPECT_TRUE(admin.save_LanguageFile(good));
        EXPECT_FALSE(admin.last_Failure().has_value());
        EXPECT_EQ(admin.last_Error(), "");
    }
}

TEST_F(FailureEdge, ProfileWritesKeepTheFailureAndTheThreadsLastError) {
    const std::string missing_folder = path("no/such/folder/a.ini");
    const Status written = profile_Write("S", "k", "v", missing_folder);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().category, Category::NotFound);
    EXPECT_EQ(written.error().file, missing_folder);
    EXPECT_EQ(profile_LastWriteError(), written.error().describe());

    const Status no_section = profile_Write(nullptr, "k", "v", path("a.ini"));
    ASSERT_FALSE(no_section);
    EXPECT_EQ(no_section.error().category, Category::Usage);
    EXPECT_EQ(profile_LastWriteError(), path("a.ini") + ": no section name");

    // The older routines report through the same last error, and a write
    // that succeeds clears it.
    EXPECT_EQ(write_Key(missing_folder, "S", "k", "v"), False);
    EXPECT_EQ(profile_LastWriteError(), written.error().describe());
    EXPECT_EQ(write_Key(path("a.ini"), "S", "k", "v"), True);
    EXPECT_EQ(profile_LastWriteError(), "");
    EXPECT_FALSE(profile_WriteString("S", "k", "v", missing_folder));
    EXPECT_EQ(profile_LastWriteError(), written.error().describe());
    EXPECT_EQ(write_Parameters(path("a.ini"), "S", {{"k", "w"}}), True);
    EXPECT_EQ(profile_LastWriteError(), "");
}

TEST(FailureJson, ADescriptionThatIsNoRecordIsMalformed) {
    for (const char* text : {"{", "[]", R"({"LanguageFileName": 1})"}) {
        const auto read = read_RecordJson(text);
        ASSERT_FALSE(read) << text;
        EXPECT_EQ(read.error().category, Category::Malformed) << text;
        EXPECT_TRUE(read.error().file.empty());
        EXPECT_FALSE(read.error().message.empty());
    }
}

}  // namespace
