// qjlang against what is not an ordinary file: pipes, devices and folders
// are refused with the reason instead of hanging or reading forever; a full
// standard output is a failure; counting a file with many languages and
// many indexes stays within memory linear in the file.
#include <gtest/gtest.h>

#ifdef _WIN32
TEST(HostileInput, NotOnWindows) {
    GTEST_SKIP() << "named pipes, devices (/dev/zero, /dev/full), chmod and ulimit are POSIX; the Windows "
                    "cases are in windows_paths_cli_test_win.cpp";
}
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CliTestSupport.h"

namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

using cli_test::CliRun;

class HostileInput : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("qj-hostile-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ::mkfifo(path("pipe").c_str(), 0600);
        std::ofstream(path("good.json")) << cli_test::kOneTextJson;
        ASSERT_EQ(run("write --raw " + q(path("good.json")) + " " + q(path("good.lan"))).status, 0);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    static std::string q(const std::string& s) { return "'" + s + "'"; }

    // Bounded in time: a read that hangs fails the test instead of the run.
    CliRun run(const std::string& args, const std::string& out = "", const std::string& limits = "") const {
        const std::string out_file = out.empty() ? path("stdout.txt") : out;
        const std::string cmd = "cd " + q(dir_.string()) + " && " + limits + " timeout 20 '" + QJLANG_EXE +
                                "' " + args + " >" + q(out_file) + " 2>" + q(path("stderr.txt"));
        const int st = std::system(("sh -c " + q(cmd)).c_str());
        CliRun r;
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        r.out = slurp(out_file);
        r.err = slurp(path("stderr.txt"));
        return r;
    }
    static std::string slurp(const std::string& p) {
        return p == "/dev/full" ? std::string() : cli_test::slurp(p);
    }

    fs::path dir_;
};

TEST_F(HostileInput, SpecialFilesAreRefusedWithTheReason) {
    const struct {
        std::string args;
        const char* reason;
    } cases[] = {
        {"stats pipe", "a pipe"},
        {"dump /dev/zero", "a character device"},
        {"translate /dev/zero 1", "a character device"},
        {"validate .", "a folder"},
        {"write pipe out.lan", "a pipe"},
        {"profile set pipe s k v", "not a regular file"},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.args << ": " << r.err;
    }
    // A profile that cannot be read answers the default, as a missing one does.
    const CliRun get = run("profile get pipe s k --default d");
    EXPECT_EQ(get.status, 0);
    EXPECT_EQ(get.out, "d\n");
}

TEST_F(HostileInput, AKeywordListThatCannotBeSavedFailsTheCommand) {
    std::ofstream(path("config.ini")) << "[KeywordsInstr]\r\nNumber=2\r\n1=one\r\n2=two\r\n"
                                         "[KeywordsSeparated]\r\nNumber=1\r\n1=dim\r\n";
    ::chmod(path("config.ini").c_str(), 0444);
    const std::string config = " --config " + q(path("config.ini"));
    for (const std::string& args :
         {"keywords delete --instr" + config + " one", "keywords add --separated" + config + " three",
          "keywords defaults" + config}) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 1) << args << ": " << r.err;
        EXPECT_NE(r.err.find("Keyword list not saved: " + path("config.ini")), std::string::npos)
            << args << ": " << r.err;
    }
    EXPECT_NE(slurp(path("config.ini")).find("1=one"), std::string::npos);
}

TEST_F(HostileInput, AFullStandardOutputFailsEveryCommand) {
    for (const std::string args :
         {"stats good.lan", "dump good.lan", "dump --json good.lan", "validate good.lan",
          "translate good.lan 1", "declarations", "profile get good.json s k --default d",
          "write --raw good.json -", "write good.json -"}) {
        const CliRun r = run(args, "/dev/full");
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_NE(r.err.find("cannot write to standard output: No space left on device"), std::string::npos)
            << args << ": " << r.err;
    }
}

// 150,000 index numbers and 150,000 language names: a table of a bit per
// pair would take 2.8 GB; the count must fit in a few hundred megabytes.
TEST_F(HostileInput, CountingManyLanguagesAndIndexesStaysLinear) {
    std::ofstream json(path("wide.json"));
    json << R"({"LanguageFileName": "", "UpdateDate": 0, "version": "1", "indexes": [)";
    constexpr int kEach = 150000;
    for (int i = 1; i <= kEach; ++i)
        json << (i > 1 ? "," : "") << R"({"iniID": )" << i << R"(, "Name": "", "modified": false})";
    json << R"(], "Languages": [)";
    for (int i = 1; i <= kEach; ++i)
        json << (i > 1 ? "," : "") << R"({"iniID": )" << i << R"(, "Name": "L)" << i
             << R"(", "modified": false})";
    json << R"(], "Translations": [{"Language": {"iniID": 1, "Name": "L7", "modified": false},)"
         << R"( "Object": {"iniID": 5, "Name": "", "modified": false}, "modified": false, "value": "x"}]})";
    json.close();
    ASSERT_EQ(run("write --raw wide.json wide.lan").status, 0);
    // AddressSanitizer reserves terabytes of address space up front, so the
    // cap only holds in a plain build.
    const CliRun r = run("stats wide.lan", "", kSanitized ? "" : "ulimit -v 400000 &&");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("L7: 1 of 150000 translated (0%)\n"), std::string::npos);
    EXPECT_NE(r.out.find("L8: 0 of 150000 translated (0%)\n"), std::string::npos);
}

}  // namespace
#endif
