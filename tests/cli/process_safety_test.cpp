// `qjlang process` never damages or misplaces a file: a component whose file
// will not be written gives nothing and fails the run; the language file is
// never a file of the project and, unless named, stays in the project's
// folder; a module that projects of a group share names the same texts in
// every project's language file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CliTestSupport.h"
#include "qj/FileIO.h"

namespace {

namespace fs = std::filesystem;

using cli_test::CliRun;

std::string slurp(const fs::path& p) {
    return cli_test::slurp(p.string());
}

class ProcessSafety : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("qj_safety_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "prj");
    }
    void TearDown() override { fs::remove_all(root_); }

    void spill(const std::string& rel, const std::string& bytes) const {
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel, std::ios::binary) << bytes;
    }
    // qjlang ARGS in the folder prj/, every question answered Yes.
    CliRun process(const std::string& args) const {
        const fs::path out = root_ / "stdout", err = root_ / "stderr";
        std::vector<std::string> words = {"process"};
        for (std::string& w : cli_test::words_Of(args)) words.push_back(std::move(w));
        words.insert(words.end(), {"--yes", "--config", (root_ / "config.ini").string()});
        const int status = cli_test::run(
            QJLANG_EXE,
            {.args = words, .folder = (root_ / "prj").string(), .out = out.string(), .err = err.string()});
        return {status, slurp(out), slurp(err)};
    }
    // index -> text of the language file's default language.
    std::map<long, std::string> texts(const std::string& lan) const {
        const fs::path json = root_ / "dump.json";
        std::map<long, std::string> out;
        if (cli_test::run(QJLANG_EXE,
                          {.args = {"dump", "--json", (root_ / lan).string()}, .out = json.string()}) != 0)
            return out;
        const nlohmann::json dump = nlohmann::json::parse(slurp(json));
        for (const auto& t : dump["Translations"])
            out[t["Object"]["iniID"].get<long>()] = t["value"].get<std::string>();
        return out;
    }
    // A language file of "#reserved" texts in English.
    void write_Lan(const std::string& rel, const std::map<long, std::string>& texts) const {
        const auto entry = [](long id, const std::string& name) {
            return nlohmann::json{{"iniID", id}, {"Name", name}, {"modified", false}};
        };
        nlohmann::json j = {{"LanguageFileName", ""},
                            {"UpdateDate", 0},
                            {"version", "1"},
                            {"indexes", nlohmann::json::array()},
                            {"Languages", {entry(1, "English")}},
                            {"Translations", nlohmann::json::array()}};
        for (const auto& [id, text] : texts) {
            j["indexes"].push_back(entry(id, "#reserved"));
            j["Translations"].push_back({{"Language", entry(1, "English")},
                                         {"Object", entry(id, "#reserved")},
                                         {"modified", false},
                                         {"value", text}});
        }
        const fs::path json = root_ / "lan.json";
        std::ofstream(json) << j.dump();
        ASSERT_EQ(
            cli_test::run(QJLANG_EXE, {.args = {"write", "--raw", json.string(), (root_ / rel).string()},
                                       .out = (root_ / "stdout").string()}),
            0);
        fs::remove(json);
    }
    // Every file under the root but the run's own outputs.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> all;
        for (const auto& e : fs::recursive_directory_iterator(root_)) {
            const std::string rel = fs::relative(e.path(), root_).generic_string();
            if (e.is_regular_file() && rel != "stdout" && rel != "stderr" && rel != "config.ini")
                all[rel] = slurp(e.path());
        }
        return all;
    }

    fs::path root_;
};

std::string module(const std::string& name, const std::vector<std::string>& literals) {
    std::string text = "Attribute VB_Name = \"" + name + "\"\r\nSub Go()\r\n";
    for (const std::string& l : literals) text += "  MsgBox \"" + l + "\"\r\n";
    return text + "End Sub\r\n";
}

std::string utf16(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) out += std::string{c, '\0'};
    return out;
}

// The calls of a rewritten module and the literals their markers keep
// (one literal per line in these fixtures).
std::map<long, std::string> calls_Of(const std::string& text) {
    std::map<long, std::string> calls;
    const std::string call = "MyQJ_Language.Translate(\"", marker = "' QJ_Language-> \"";
    for (std::size_t p = text.find(call); p != std::string::npos; p = text.find(call, p + 1)) {
        const std::size_t m = text.find(marker, p) + marker.size();
        calls[std::stol(text.substr(p + call.size()))] = text.substr(m, text.find('"', m) - m);
    }
    return calls;
}

TEST_F(ProcessSafety, AComponentWhoseFileWillNotBeWrittenGivesNothingAndFailsTheRun) {
    const struct {
        const char* name;
        const char* member;
        const char* file;
        std::string bytes;
    } cases[] = {
        {"NUL byte in a module", "Module=Bad; Bad.bas", "Bad.bas",
         module("Bad", {"Left alone"}) + std::string("\0", 1)},
        {"UTF-16 module", "Module=Bad; Bad.bas", "Bad.bas", utf16(module("Bad", {"Left alone"}))},
        {"form without a designer", "Form=Bad.frm", "Bad.frm", module("Bad", {"Left alone"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        spill("prj/P.vbp",
              std::string("Type=Exe\r\nModule=Good; Good.bas\r\n") + c.member + "\r\nName=\"P\"\r\n");
        spill("prj/Good.bas", module("Good", {"Taken text"}));
        spill(std::string("prj/") + c.file, c.bytes);

        const CliRun r = process("P.vbp");
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find((root_ / "prj" / c.file).string() + ": left unchanged, nothing taken from it"),
                  std::string::npos)
            << r.err;
        EXPECT_NE(r.out.find("literals replaced:            1\n"), std::string::npos) << r.out;
        EXPECT_EQ(slurp(root_ / "prj" / c.file), c.bytes);
        EXPECT_EQ(texts("prj/P.lan"), (std::map<long, std::string>{{1, "Taken text"}}));
    }
}

TEST_F(ProcessSafety, TheLanguageFileIsNeverAFileOfTheProject) {
    spill("prj/P.vbp", "Type=Exe\r\nModule=Quiet; Quiet.bas\r\nModule=Odd; Odd.txt\r\nName=\"P\"\r\n");
    spill("prj/Quiet.bas", module("Quiet", {}));
    spill("prj/Odd.txt", module("Odd", {"Some text"}));
    spill("prj/Frm.frx", std::string("\0\1\2", 3));  // a side file, not listed in the project
    std::vector<std::string> names = {"Quiet.bas",      "P.vbp",   "Odd.txt",
                                      "sub/../Odd.txt", "Frm.frx", "New.BAS"};
    // Windows lets only some users make a symbolic link.
    std::error_code no_link;
    fs::create_symlink("Odd.txt", root_ / "prj" / "Link.lan", no_link);
    if (!no_link) names.push_back("Link.lan");
    const auto before = files();
    for (const std::string& lan : names) {
        SCOPED_TRACE(lan);
        const CliRun r = process("P.vbp --lan " + lan + " --delete-lan");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("is not a language file"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(fs::path(lan).filename().string()), std::string::npos) << r.err;
        EXPECT_EQ(files(), before);
    }
}

TEST_F(ProcessSafety, TheDefaultLanguageFileStaysInTheProjectsFolder) {
    spill("prj/P.vbp", "Type=Exe\r\nModule=Good; Good.bas\r\nName=\"../outside/evil\"\r\n");
    spill("prj/Good.bas", module("Good", {"Taken text"}));
    fs::create_directories(root_ / "outside");
    const CliRun r = process("P.vbp");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_empty(root_ / "outside"));
    EXPECT_EQ(texts("prj/___outside_evil.lan"), (std::map<long, std::string>{{1, "Taken text"}}));
}

// A literal the language file's code page for the project's language
// cannot hold stops the run before anything is written.
TEST_F(ProcessSafety, ATextTheLanguagesCodePageLacksStopsTheRun) {
    spill("prj/P.vbp", "Type=Exe\r\nModule=Good; Good.bas\r\nName=\"P\"\r\n");
    spill("prj/Good.bas", module("Good", {"\xD1\xF7\xB8\xF2"}));  // "Счёт" in windows-1251
    const auto before = files();
    const CliRun r = process(
        "P.vbp --no-simulation --codepage windows-1251 --language German --language-codepage German=1252");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("\"Счёт\" not in windows-1252"), std::string::npos) << r.err;
    EXPECT_EQ(files(), before);

    // The language's own code page takes it.
    const CliRun ok = process("P.vbp --no-simulation --codepage windows-1251 --language Russian");
    EXPECT_EQ(ok.status, 0) << ok.err;
}

// Alpha and Beta share Shared/modShared.bas, each with a language file of its own.
class SharedModule : public ProcessSafety {
protected:
    void SetUp() override {
        ProcessSafety::SetUp();
        spill("prj/Both.vbg", "VBGROUP 5.0\r\nStartupProject=Alpha\\Alpha.vbp\r\nProject=Beta\\Beta.vbp\r\n");
        for (const std::string p : {"Alpha", "Beta"})
            spill("prj/" + p + "/" + p + ".vbp",
                  "Type=Exe\r\nModule=mod" + p + "; mod" + p +
                      ".bas\r\nModule=modShared; ..\\Shared\\modShared.bas\r\nName=\"" + p + "\"\r\n");
        spill("prj/Alpha/modAlpha.bas", module("modAlpha", {"Alpha text"}));
        spill("prj/Beta/modBeta.bas", module("modBeta", {"Beta one", "Beta two", "Beta three"}));
    }
};

TEST_F(SharedModule, EveryProjectsLanguageFileHoldsTheTextsOfTheSharedCalls) {
    spill("prj/Shared/modShared.bas", module("modShared", {"Shared one", "Shared two"}));
    // Beta's file already holds the numbers Alpha's run would hand out first.
    write_Lan("prj/Beta/Beta.lan", {{1, "Old 1"}, {2, "Old 2"}, {3, "Old 3"}, {4, "Old 4"}, {5, "Old 5"}});

    const CliRun r = process("Both.vbg");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string shared = slurp(root_ / "prj/Shared/modShared.bas");
    EXPECT_EQ(calls_Of(shared).size(), 2u) << shared;  // rewritten once
    for (const std::string p : {"Alpha", "Beta"}) {
        SCOPED_TRACE(p);
        const auto stored = texts("prj/" + p + "/" + p + ".lan");
        for (const std::string& m :
             {std::string("prj/Shared/modShared.bas"), "prj/" + p + "/mod" + p + ".bas"})
            for (const auto& [index, literal] : calls_Of(slurp(root_ / m))) {
                const auto it = stored.find(index);
                ASSERT_NE(it, stored.end()) << m << ": Translate(\"" << index << "\") names no text";
                EXPECT_EQ(it->second, literal) << m << ": Translate(\"" << index << "\")";
            }
    }
    EXPECT_EQ(texts("prj/Beta/Beta.lan").at(1), "Old 1");
}

TEST_F(SharedModule, LanguageFilesThatDisagreeOnASharedCallStopTheRunBeforeAnyWrite) {
    spill("prj/Shared/modShared.bas", module("modShared", {"Shared two"}) +
                                          "Sub Old()\r\n  MsgBox MyQJ_Language.Translate(\"1\") ' "
                                          "QJ_Language-> \"Shared one\"\r\nEnd Sub\r\n");
    write_Lan("prj/Alpha/Alpha.lan", {{1, "Shared one"}});
    write_Lan("prj/Beta/Beta.lan", {{1, "Beta other"}});
    const auto before = files();
    const CliRun r = process("Both.vbg");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Translate(\"1\") different texts"), std::string::npos) << r.err;
    EXPECT_EQ(files(), before);
}

// A language file of the group that cannot be written is found before the
// first project's run rewrites the shared module.
TEST_F(SharedModule, ALanguageFileOfTheGroupThatCannotBeWrittenStopsTheRunBeforeAnySourceChanges) {
    spill("prj/Shared/modShared.bas", module("modShared", {"Shared one"}));
    write_Lan("prj/Beta/Beta.lan", {{1, "Old 1"}});
    fs::permissions(root_ / "prj/Beta/Beta.lan", fs::perms::owner_read);
    const auto before = files();
    const CliRun r = process("Both.vbg");
    fs::permissions(root_ / "prj/Beta/Beta.lan", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Beta.lan"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("every language file of the group must be writable"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("left unchanged"), std::string::npos) << r.err;
    EXPECT_EQ(files(), before);
}

// Beta alone would write calls into the shared module that Alpha's file
// lacks: refused, saying why; the group then keeps both files agreeing, also
// for calls an earlier run of Beta alone wrote.
TEST_F(SharedModule, AProjectOfTheGroupProcessedAloneKeepsTheGroupsLanguageFilesAgreeing) {
    spill("prj/Shared/modShared.bas", module("modShared", {"Shared two"}) +
                                          "Sub Old()\r\n  MsgBox MyQJ_Language.Translate(\"1\") ' "
                                          "QJ_Language-> \"Shared one\"\r\nEnd Sub\r\n");
    write_Lan("prj/Beta/Beta.lan", {{1, "Shared one"}});
    const auto before = files();
    const CliRun alone = process("Beta/Beta.vbp");
    EXPECT_EQ(alone.status, 2);
    EXPECT_NE(alone.err.find("is shared with another project of the group"), std::string::npos) << alone.err;
    EXPECT_NE(alone.err.find("Alpha.lan"), std::string::npos) << alone.err;
    EXPECT_EQ(files(), before);

    const CliRun group = process("Both.vbg");
    EXPECT_EQ(group.status, 0) << group.err;
    const auto calls = calls_Of(slurp(root_ / "prj/Shared/modShared.bas"));
    EXPECT_EQ(calls.size(), 2u);
    for (const std::string p : {"Alpha", "Beta"}) {
        SCOPED_TRACE(p);
        const auto stored = texts("prj/" + p + "/" + p + ".lan");
        for (const auto& [index, literal] : calls) {
            const auto it = stored.find(index);
            ASSERT_NE(it, stored.end()) << "Translate(\"" << index << "\") names no text";
            EXPECT_EQ(it->second, literal);
        }
    }
}

// A failure the checks before the run cannot foresee (a text Beta's language
// file cannot hold) comes after Alpha's run rewrote the shared module: the
// message says so, and does not claim the sources were left alone.
TEST_F(SharedModule, ALaterLanguageFileThatFailsSaysWhichSharedModulesWereAlreadyRewritten) {
    spill("prj/Shared/modShared.bas", module("modShared", {"Shared one"}));
    spill("prj/Beta/modBeta.bas", module("modBeta", {"Caf\xE9"}));
    const CliRun r = process("Both.vbg --language Japanese --codepage windows-1252");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("already rewritten"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("modShared.bas"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("the project's sources were left unchanged"), std::string::npos) << r.err;
}

}  // namespace
