// qjlang profile: the recorded cases through the command, and the commands'
// output and exit codes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "CliTestSupport.h"

namespace {

using cli_test::CliRun;

// The outputs go to the system's temporary folder, under this process's number.
CliRun run(const std::string& args) {
    // Each run gets its own empty output folder, named after this process's id so that parallel
    // test processes do not collide. The folder is removed after the run, so nothing written by
    // one run is visible to the next.
    const auto scratch =
        std::filesystem::temp_directory_path() / ("qj-profile-cli-out-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    CliRun r = cli_test::run_Qjlang({cli_test::words_Of(args)}, scratch);
    std::filesystem::remove_all(scratch);
    return r;
}

TEST(ProfileCli, RecordedCasesAllPass) {
    // QJ_SHARED_DIR comes from the build. When the recorded cases are absent, the test is skipped
    // rather than failed.
    const std::filesystem::path dir = std::filesystem::path(QJ_SHARED_DIR) / "oracle" / "profile";
    if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "recorded profile cases not found at " << dir;
    const CliRun r = run("profile run-cases '" + dir.string() + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    // Only the zero failure count is checked. The number of passed cases may be anything.
    EXPECT_NE(r.out.find(" passed, 0 failed\n"), std::string::npos) << r.out;
}

TEST(ProfileCli, GetSetDelete) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("qj-profile-cli-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = "'" + (dir / "p.ini").string() + "'";
    // The folder exists but p.ini does not yet, and set still succeeds. Compare the set on a
    // missing folder further down, which exits with 1.
    EXPECT_EQ(run("profile set " + file + " Preferences Delete True").status, 0);
    // Section and key match regardless of letter case. --count prints the value's length after it,
    // 4 for "True".
    EXPECT_EQ(run("profile get " + file + " preferences DELETE --count").out, "True\n4\n");
    // A --size of 3 yields only "Tr": two characters are returned for a size of 3.
    EXPECT_EQ(run("profile get " + file + " Preferences Delete --size 3").out, "Tr\n");
    // The default's trailing blanks are dropped, so 'x  ' prints as "x".
    EXPECT_EQ(run("profile get " + file + " Preferences Missing --default 'x  '").out, "x\n");
    // A letter windows-1252 lacks is refused, not written as "?".
    const CliRun refused = run("profile set " + file + " Preferences Delete 'Сч x'");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("the value holds characters the code page windows-1252 cannot store: С, ч"),
              std::string::npos)
        << refused.err;
    // The refused set left the earlier value "True" in place.
    EXPECT_EQ(run("profile get " + file + " Preferences Delete").out, "True\n");
    EXPECT_EQ(run("profile delete " + file + " Preferences Delete").status, 0);
    // A deleted key reads as an empty value with a count of 0.
    EXPECT_EQ(run("profile get " + file + " Preferences Delete --count").out, "\n0\n");
    EXPECT_EQ(run("profile set '" + (dir / "none" / "p.ini").string() + "' s k v").status, 1);
    // Missing section and key are a usage error, so the status is 2, not 1.
    EXPECT_EQ(run("profile get " + file).status, 2);
    std::filesystem::remove_all(dir);
}

}  // namespace
