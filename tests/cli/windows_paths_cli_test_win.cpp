// qjlang on Windows names: a drive letter and backslashes, letters outside
// the ANSI code page in a file's name (they reach the program only through
// its wide command line and must reach the file system the same way), and
// files the system keeps from being written: a read-only attribute and a
// file another program holds open for writing. A refusal names the file and
// leaves it as it was.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CliTestSupport.h"
#include "qj/FileIO.h"

namespace fs = std::filesystem;

namespace {

using cli_test::CliRun;

std::string utf8(const fs::path& p) {
    const std::u8string s = p.u8string();
    return {s.begin(), s.end()};
}

class WindowsPaths : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("qj-winpaths-" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "good.json", std::ios::binary) << cli_test::kOneTextJson;
    }
    void TearDown() override {
        for (const auto& e : fs::recursive_directory_iterator(dir_))
            SetFileAttributesW(e.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(dir_);
    }

    CliRun run(std::vector<std::string> args) const { return cli_test::run_Qjlang({std::move(args)}, dir_); }
    // A language file of one text at `name` (UTF-8, under the test's folder).
    fs::path make_Lan(const std::string& name) const {
        const fs::path p = dir_ / fs::u8path(name);
        fs::create_directories(p.parent_path());
        const CliRun r = run({"write", "--raw", utf8(dir_ / "good.json"), utf8(p)});
        EXPECT_EQ(r.status, 0) << r.err;
        return p;
    }
    static std::string bytes_Of(const fs::path& p) {
        auto r = qj::read_File(utf8(p));
        return r ? r.value() : std::string("(unreadable)");
    }

    fs::path dir_;
};

TEST_F(WindowsPaths, NamesReachTheFileAsGiven) {
    const char* names[] = {
        "plain.lan", "sub folder\\with blanks.lan",
        "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE6\x97\xA5\xE6\x9C\xAC.lan",  // Cyrillic and CJK
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const fs::path p = make_Lan(name);
        // The absolute name as a user types it: a drive letter and backslashes.
        const std::string typed = utf8(fs::absolute(p).make_preferred());
        ASSERT_EQ(typed.substr(1, 2), ":\\");
        ASSERT_TRUE(fs::exists(p));

        const CliRun stats = run({"stats", typed});
        EXPECT_EQ(stats.status, 0) << stats.err;
        EXPECT_EQ(stats.out.rfind("indexes: 1\n", 0), 0u) << stats.out;

        const CliRun set = run({"set-text", typed, "1", "Haupt", "--language", "German"});
        EXPECT_EQ(set.status, 0) << set.err;
        const CliRun translated = run({"translate", typed, "1", "--language", "German"});
        EXPECT_EQ(translated.out, "Haupt\n") << translated.err;

        // A name the program cannot open is told back in the same letters.
        const std::string missing = typed + ".missing";
        const CliRun r = run({"dump", missing});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.rfind("qjlang: " + missing + ": cannot open", 0), 0u) << r.err;
    }
}

// A project in a folder named in any script, or given with the "\\?\"
// prefix that lifts the length limit: process, project, orphans and --lan
// reach its files under the names given, and the language file gets the
// name --lan spells.
TEST_F(WindowsPaths, ProjectsInFoldersOfAnyScript) {
    const char* folders[] = {
        "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82",  // Проект
        "\xE8\xAB\x8B\xE6\xB1\x82 \xE6\x9B\xB8",                  // 請求 書
        "Gr\xC3\xB6\xC3\x9F" "e \xC3\xA9t\xC3\xA9",                 // Größe été
        "\\\\?\\\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82 2",  // \\?\ before the whole name
    };
    const std::string account = "\xD0\xA1\xD1\x87\xD1\x91\xD1\x82.lan";  // Счёт.lan
    for (const std::string folder : folders) {
        SCOPED_TRACE(folder);
        const bool prefixed = folder.rfind("\\\\?\\", 0) == 0;
        const fs::path where = dir_ / fs::u8path(prefixed ? folder.substr(4) : folder);
        fs::create_directories(where);
        std::ofstream(where / "P.vbp", std::ios::binary) << "Type=Exe\r\nModule=Mod1; Mod1.bas\r\nName=\"P\"\r\n";
        const auto fresh_Module = [&] {
            std::ofstream(where / "Mod1.bas", std::ios::binary)
                << "Attribute VB_Name = \"Mod1\"\r\nSub Go()\r\n  MsgBox \"Hello\"\r\nEnd Sub\r\n";
        };
        fresh_Module();
        const std::string typed = (prefixed ? "\\\\?\\" : "") + utf8(fs::absolute(where).make_preferred());
        const std::string vbp = typed + "\\P.vbp", lan = typed + "\\" + account;
        const std::string config = utf8(dir_ / "config.ini");

        const CliRun list = run({"project", "list", vbp});
        EXPECT_EQ(list.status, 0) << list.err;
        EXPECT_NE(list.out.find("Mod1"), std::string::npos) << list.out;

        const CliRun named = run({"process", vbp, "--yes", "--lan", lan, "--config", config});
        EXPECT_EQ(named.status, 0) << named.err;
        EXPECT_TRUE(fs::is_regular_file(where / fs::u8path(account)));
        EXPECT_NE(bytes_Of(where / "Mod1.bas").find("MyQJ_Language.Translate("), std::string::npos);

        const CliRun orphans = run({"orphans", vbp, "--lan", lan, "--config", config});
        EXPECT_EQ(orphans.status, 0) << orphans.err;

        // Without --lan the language file goes beside the project, named after it.
        fresh_Module();
        const CliRun beside = run({"process", vbp, "--yes", "--config", config});
        EXPECT_EQ(beside.status, 0) << beside.err;
        EXPECT_TRUE(fs::is_regular_file(where / "P.lan"));

        // No language file under another spelling of the names.
        std::vector<std::string> languages;
        for (const auto& e : fs::directory_iterator(where))
            if (e.path().extension() == ".lan") languages.push_back(utf8(e.path().filename()));
        std::sort(languages.begin(), languages.end());
        EXPECT_EQ(languages, (std::vector<std::string>{"P.lan", account}));
    }
}

// A read-only file and a file another program writes: set-text and write are
// refused with the file's name and the reason, and the file keeps its bytes.
TEST_F(WindowsPaths, FilesTheSystemGuardsAreRefusedAndKept) {
    struct Case {
        const char* what;
        std::string reason;  // part of the one-line error
    };
    const Case cases[] = {
        {"read-only", "read-only"},
        {"open for writing by another program", "cannot save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path p = make_Lan(std::string(c.what) + ".lan");
        const std::string before = bytes_Of(p);
        HANDLE writer = INVALID_HANDLE_VALUE;
        if (c.reason == "read-only")
            ASSERT_TRUE(SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_READONLY));
        else
            writer =
                CreateFileW(p.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"set-text", utf8(p), "1", "x", "--language", "German"},
              std::vector<std::string>{"write", "--raw", utf8(dir_ / "good.json"), utf8(p)}}) {
            SCOPED_TRACE(args[0]);
            const CliRun r = run(args);
            EXPECT_EQ(r.status, 1) << r.err;
            EXPECT_NE(r.err.find(utf8(p)), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        }
        if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
        EXPECT_EQ(bytes_Of(p), before);
    }
}

}  // namespace
