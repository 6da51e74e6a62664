// "-" for standard input or output, and a pipe named as a file (a shell's
// `<(...)`), across the qjlang commands that read or write a file; the
// commands whose file must be a real one refuse "-" as a usage error, and an
// output that is not a regular file stays refused.
#include <gtest/gtest.h>

#ifdef _WIN32
TEST(StandardStreams, NotOnWindows) {
    GTEST_SKIP() << "bash command lines, /dev/stdin and named pipes are POSIX";
}
#else
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "CliTestSupport.h"
#include "qj/FileIO.h"

namespace fs = std::filesystem;

namespace {

using cli_test::CliRun;
using cli_test::slurp;

class StandardStreams : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("qj-streams-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(path("good.json")) << cli_test::kOneTextJson;
        std::ofstream(path("config.ini")) << "[Preferences]\r\nDelete=True\r\n";
        ASSERT_EQ(run("$Q write --raw good.json good.lan").status, 0);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // A bash command line in the test folder, $Q standing for qjlang;
    // bounded in time, so a read that waits fails the test instead of
    // hanging it. Standard input is empty unless the line gives one.
    CliRun run(const std::string& line) const {
        std::ofstream(path("line.sh")) << "set -o pipefail\nQ='" << QJLANG_EXE << "'\n" << line << '\n';
        const std::string cmd =
            "cd '" + dir_.string() + "' && timeout 20 bash line.sh </dev/null >stdout.txt 2>stderr.txt";
        const int st = std::system(cmd.c_str());
        CliRun r;
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        r.out = slurp(path("stdout.txt"));
        r.err = slurp(path("stderr.txt"));
        return r;
    }

    fs::path dir_;
};

TEST_F(StandardStreams, InputsComeFromStandardInputOrAPipe) {
    const struct {
        const char* line;
        const char* out;  // what standard output holds
    } cases[] = {
        {"cat good.lan | $Q dump -", "1  English  P.F.Caption = \"Main\""},
        {"$Q dump - < good.lan", "1  English  P.F.Caption = \"Main\""},
        {"$Q dump --json <(cat good.lan)", "\"value\":\"Main\""},
        {"cat good.lan | $Q stats -", "English: 1 of 1 translated (100%)"},
        {"$Q stats <(cat good.lan)", "English: 1 of 1 translated (100%)"},
        {"cat good.lan | $Q validate -", "duplicate translations: 0"},
        {"cat good.lan | $Q translate - 1", "Main\n"},
        {"$Q translate <(cat good.lan) 1 --language German", "Main\n"},
        {"printf '[s]\\r\\nk=v\\r\\n' | $Q profile get - s k", "v\n"},
        {"$Q profile get <(printf '[s]\\r\\nk=w\\r\\n') s k", "w\n"},
        // The JSON description, and its round trip through a pipe.
        {"cat good.json | $Q write --raw - piped.lan && $Q translate piped.lan 1", "Main\n"},
        {"$Q dump --json good.lan | $Q write --raw - - | $Q dump --json -",
         "\"LanguageFileName\": \"/dev/stdin\""},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.line);
        EXPECT_EQ(r.status, 0) << c.line << ": " << r.err;
        EXPECT_NE(r.out.find(c.out), std::string::npos) << c.line << ": " << r.out;
    }
}

TEST_F(StandardStreams, OutputsGoToStandardOutput) {
    // The raw image on standard output is the file's, byte for byte.
    CliRun r = run("$Q write --raw good.json - > out.lan");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(slurp(path("out.lan")), slurp(path("good.lan")));
    EXPECT_EQ(run("$Q write --raw good.json - | cmp - good.lan").status, 0);

    for (const auto& f : fs::directory_iterator(fs::path(QJ_TEST_DATA_DIR) / "process" / "orphans" / "input"))
        fs::copy(f.path(), dir_ / f.path().filename());
    const struct {
        const char* line;
        const char* out;  // what the reader of the result prints
        const char* err;  // what standard error holds
    } cases[] = {
        // Stamped as every save is.
        {"$Q write good.json - | $Q dump -", "version: 1.", ""},
        // The report goes to standard error when the file takes standard output.
        {"$Q validate good.lan -o - 2>report.txt | $Q dump -; cat report.txt >&2", "P.F.Caption = \"Main\"",
         "duplicate indexes: 0"},
        // The pruned copy on standard output, the search's log on standard error.
        {"$Q write --raw Use.json Use.lan && $Q orphans Use.vbp --lan Use.lan --config config.ini --prune -o "
         "- "
         "2>log.txt | $Q stats -; cat log.txt >&2",
         "indexes: ", "String 2 is never used into your project"},
        // set-text as a filter: standard input to standard output.
        {"$Q set-text - 1 Hallo --language German < good.lan | $Q translate - 1 --language German", "Hallo\n",
         ""},
    };
    for (const auto& c : cases) {
        r = run(c.line);
        EXPECT_EQ(r.status, 0) << c.line << ": " << r.err;
        EXPECT_NE(r.out.find(c.out), std::string::npos) << c.line << ": " << r.out;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.line << ": " << r.err;
    }
    // The file given to set-text "-" stays as it was.
    EXPECT_EQ(slurp(path("good.lan")), slurp(path("out.lan")));
}

// A stream is no file of the folder: a command that edits one waits for no
// writer of the folder, though a file named "-" would lock it while missing.
TEST_F(StandardStreams, AnEditedStreamHoldsNoWriterOfTheFolderOff) {
    auto writer = qj::FileLock::acquire(path("-"), 1000, qj::FileLock::Missing::LockFolder);
    ASSERT_TRUE(writer) << writer.error().describe();
    const struct {
        const char* line;
        const char* out;
    } cases[] = {
        {"cat good.lan | $Q set-text - 1 Neu --language German | $Q translate - 1 --language German",
         "Neu\n"},
        {"$Q validate good.lan -o - 2>/dev/null | $Q translate - 1", "Main\n"},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.line);
        EXPECT_EQ(r.status, 0) << c.line << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.line;
    }
}

TEST_F(StandardStreams, WhatCannotBeAStreamIsRefused) {
    const struct {
        const char* line;
        int status;
        const char* err;
    } cases[] = {
        // A file changed in place, a project or a folder is never "-".
        {"$Q profile set - s k v", 2, "cannot stand for this file"},
        {"$Q profile delete - s k", 2, "cannot stand for this file"},
        {"$Q project list -", 2, "cannot stand for this file"},
        {"$Q project save good.vbp --to -", 2, "cannot stand for this file"},
        {"$Q process - --yes", 2, "cannot stand for this file"},
        {"$Q process good.vbp --yes --lan -", 2, "cannot stand for this file"},
        {"$Q orphans - --lan good.lan", 2, "cannot stand for this file"},
        {"$Q keywords list --config -", 2, "cannot stand for this file"},
        // An output that is not a regular file, though it is standard output.
        {"$Q write --raw good.json /dev/stdout | cat", 1, "a pipe"},
        {"$Q validate good.lan -o <(cat good.lan)", 1, "a pipe"},
        // A named pipe is no handed one: nobody may write to it.
        {"mkfifo fifo && $Q stats fifo", 1, "a pipe"},
        // A damaged stream says where reading stopped.
        {"head -c 9 good.lan | $Q dump -", 1, "/dev/stdin: at byte"},
        // Profile text piped in that cannot be read gives no made-up default.
        {"$Q profile get - s k --default d < /dev/zero", 1, "a character device"},
        {"mkfifo fifo2 && $Q profile get - s k --default d 0<>fifo2", 1, "a pipe"},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.line);
        EXPECT_EQ(r.status, c.status) << c.line << ": " << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.line << ": " << r.err;
    }
}

}  // namespace
#endif
