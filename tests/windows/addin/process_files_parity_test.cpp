// The add-in's run inside the IDE leaves the same files as `qjlang process`
// on the same project: every rewritten source, the project file with its new
// module and reference, and the language file, byte for byte. One copy of a
// project is processed by qjlang.exe, the other through the stand-in IDE
// (served from the same files, saved as the IDE saves them).
#include <gtest/gtest.h>

#include <QJ_Language/Codepage.h>
#include <QJ_Language/LanguageFile.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "../../addin/EngineTestSupport.h"
#include "../../cli/CliRunner.h"
#include "IdeRun.h"

namespace {

namespace fs = std::filesystem;
using engine_test::read_Text;
using engine_test::TempDir;

const fs::path kCases = fs::path(QJ_TEST_DATA_DIR) / "process";

// Every file under `root` by its path below it, with its bytes. A language
// file is compared by its content: its date stamp is the day it was written.
std::map<std::string, std::string> files_Of(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = fs::relative(entry.path(), root).generic_string();
        if (entry.path().extension() != ".lan") {
            out[name] = read_Text(entry.path().string());
            continue;
        }
        auto lan = QJ_Language::read_LanguageFile(entry.path().string());
        if (!lan) {
            out[name] = "unreadable: " + lan.error().describe();
            continue;
        }
        std::ostringstream bytes;
        lan->LanguageFileName = name;
        const auto saved = QJ_Language::save_LanguageFile(*lan, 45000.0, bytes);
        out[name] = saved ? bytes.str() : "not written again: " + saved.error().describe();
    }
    return out;
}

struct Case {
    const char* folder;
    const char* project;
    const char* codepage;  // empty: the default
};

// Forms with controls, block properties and side files, modules with
// continued lines and literals in every place, a class with member
// attributes, and a form in another code page.
const Case kParityCases[] = {
    {"form_properties", "Colours.vbp", ""}, {"second_run", "Again.vbp", ""},
    {"continuation", "Show.vbp", ""},       {"literal_places", "Places.vbp", ""},
    {"member_attributes", "Shop.vbp", ""},  {"source_literals", "Texts.vbp", ""},
    {"cyrillic", "Schet.vbp", "windows-1251"},
};

TEST(ProcessFilesParity, TheRunInsideTheIdeWritesWhatQjlangWrites) {
    for (const Case& c : kParityCases) {
        SCOPED_TRACE(c.folder);
        const fs::path input = kCases / c.folder / "input";
        const fs::path config = fs::exists(input / "config.ini") ? input / "config.ini" : kCases / "config.ini";
        TempDir tmp;
        const fs::path by_qjlang = tmp.path / "qjlang", by_addin = tmp.path / "addin";
        fs::copy(input, by_qjlang, fs::copy_options::recursive);
        fs::copy(input, by_addin, fs::copy_options::recursive);

        cli_test::Launch launch;
        launch.args = {"process", (by_qjlang / c.project).string(), "--yes", "--config", config.string()};
        if (*c.codepage) launch.args.insert(launch.args.end(), {"--codepage", c.codepage});
        launch.out = (tmp.path / "qjlang.out").string();
        ASSERT_EQ(cli_test::run(QJLANG_EXE, launch), 0) << read_Text(launch.out);
        fs::remove(launch.out);

        const auto before = QJ_Language::Codepage::current()->name();
        if (*c.codepage) QJ_Language::Codepage::set_Default(c.codepage);
        const standin::IdeRun run = standin::run_ThroughIde((by_addin / c.project).string(), config.string(), c.codepage);
        QJ_Language::Codepage::set_Default(before);
        ASSERT_TRUE(run.ran) << run.save_error;
        EXPECT_GT(run.texts, 0u);

        const auto expected = files_Of(by_qjlang), got = files_Of(by_addin);
        EXPECT_EQ(got.size(), expected.size());
        for (const auto& [name, bytes] : expected) {
            const auto it = got.find(name);
            ASSERT_NE(it, got.end()) << name << " was not written by the add-in";
            EXPECT_EQ(it->second, bytes) << name;
        }
    }
}

}  // namespace
