// What the Windows build of qjlang lacks, it says: export and import name
// the libraries the build is made without, and a qjlang.exe without the
// library DLL beside it fails as Windows reports a missing DLL, never with
// success.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CliTestSupport.h"

namespace fs = std::filesystem;

namespace {

class WindowsBuild : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("qj-winbuild-" + std::to_string(GetCurrentProcessId()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "one.json", std::ios::binary) << cli_test::kOneTextJson;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_F(WindowsBuild, ExportAndImportSayWhyTheyAreMissing) {
    const std::string lan = (dir_ / "one.lan").string();
    ASSERT_EQ(cli_test::run_Qjlang({{"write", "--raw", (dir_ / "one.json").string(), lan}}, dir_).status, 0);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"export", lan, "--language", "German", "--po"},
          std::vector<std::string>{"import", lan, (dir_ / "de.po").string()}}) {
        SCOPED_TRACE(args[0]);
        const cli_test::CliRun r = cli_test::run_Qjlang({args}, dir_);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.rfind("qjlang: " + args[0] + " is not available in this build", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("libgettextpo and libxml2"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(WindowsBuild, WithoutTheLibraryDllTheProgramDoesNotStart) {
    const fs::path alone = dir_ / "qjlang.exe";
    fs::copy_file(QJLANG_EXE, alone);
    cli_test::Launch launch{.args = {"--version"}, .out = (dir_ / "out.txt").string()};
    EXPECT_EQ(static_cast<DWORD>(cli_test::run(alone.string(), launch)), 0xC0000135u);  // STATUS_DLL_NOT_FOUND
    EXPECT_EQ(cli_test::slurp(launch.out), "");
}

}  // namespace
