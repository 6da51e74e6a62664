// The runtime translator's life: a failed load is reported (and leaves the
// previous file's texts), and a moved-from object acts as a new, empty one.
#include <gtest/gtest.h>

#include <utility>

#include "MainTestSupport.h"
#include "QJ_Language/Main.h"

using main_test::make_Db;
using main_test::TempDir;
using QJ_Language::Main;

TEST(MainLifecycle, AFailedLoadIsReportedAndKeepsThePreviousTexts) {
    TempDir dir;
    const std::string good =
        dir.write_Lan(make_Db({{1, "a"}}, {{1, "English"}}, {{1, "English", "one"}}), "g.lan");
    Main main;
    ASSERT_TRUE(main.load_LanguageFile(good));
    EXPECT_EQ(main.last_Error(), "");
    for (const std::string& bad : {std::string("/dev/zero"), dir.file("missing.lan"), dir.file("")}) {
        EXPECT_FALSE(main.load_LanguageFile(bad)) << bad;
        EXPECT_NE(main.last_Error(), "") << bad;
        EXPECT_EQ(main.Translate("1"), "one") << bad;
    }
    EXPECT_NE(main.last_Error().find("a folder"), std::string::npos) << main.last_Error();
}

TEST(MainLifecycle, AMovedFromMainActsAsANewOne) {
    TempDir dir;
    const std::string good =
        dir.write_Lan(make_Db({{1, "a"}}, {{1, "English"}}, {{1, "English", "one"}}), "g.lan");
    Main main;
    ASSERT_TRUE(main.load_LanguageFile(good));
    main.set_Language("English");
    Main other(std::move(main));
    EXPECT_EQ(other.Translate("1"), "one");

    // Every call on the moved-from object answers as on a new one.
    EXPECT_EQ(main.Translate("1"), "");
    EXPECT_EQ(main.get_LanguageInUse(), "");
    EXPECT_EQ(main.get_NumberOfLanguages(), 0);
    EXPECT_EQ(main.get_DefaultLanguage(), "");
    EXPECT_EQ(main.last_Error(), "");
    EXPECT_FALSE(main.version().empty());
    ASSERT_TRUE(main.load_LanguageFile(good));
    EXPECT_EQ(main.Translate("1"), "one");

    Main assigned;
    assigned = std::move(main);
    main.set_Language("German");
    EXPECT_EQ(main.get_LanguageInUse(), "German");
}
