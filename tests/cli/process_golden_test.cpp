// Golden cases of `qjlang process` (and of the commands that follow it in a
// case): every folder under tests/data/process/ is one case.
//
//   input/           the project as it is before the case (and its config.ini;
//                    without one the case gets tests/data/process/config.ini)
//   steps            one qjlang command per line, arguments split at blanks,
//                    run in a copy of input/ with the log clock fixed
//   expected/files/  every file of that copy afterwards; a language file
//                    X.lan is kept as X.lan.json (`qjlang dump --json`, with
//                    its date, version and path left out)
//   expected/output.txt  each command, its stdout and stderr, its exit status
//
// config.ini must come out unchanged (options are never stored).
//
// To regenerate the expected files after a deliberate change, run
//   QJ_UPDATE_GOLDEN=1 build/bin/cli_tests --gtest_filter='ProcessGolden*'
// and review the change with `git diff tests/data/process`.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "CliTestSupport.h"
#include "qj/FileIO.h"

namespace {

using cli_test::shell_Quoted;

namespace fs = std::filesystem;

const fs::path kCases = fs::path(QJ_TEST_DATA_DIR) / "process";
constexpr const char* kClock = "12:00:00";

std::string slurp(const fs::path& p) {
    auto r = qj::read_File(p.string());
    return r ? r.value() : std::string();
}

void spill(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Runs one qjlang command in `dir`; returns what the case records of it.
std::string run_Step(const fs::path& dir, const std::string& line) {
    std::string cmd =
        "cd " + shell_Quoted(dir.string()) + " && QJLANG_TIME=" + kClock + " " + shell_Quoted(QJLANG_EXE);
    for (const std::string& w : words(line)) cmd += " " + shell_Quoted(w);
    const fs::path out = dir.parent_path() / "stdout", err = dir.parent_path() / "stderr";
    cmd += " </dev/null >" + shell_Quoted(out.string()) + " 2>" + shell_Quoted(err.string());
    const int raw = std::system(cmd.c_str());
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::string text =
        "$ qjlang " + line + "\n" + slurp(out) + slurp(err) + "[exit " + std::to_string(status) + "]\n";
    // Paths of the copy differ per run.
    const std::string root = fs::absolute(dir).string();
    for (std::size_t p; (p = text.find(root)) != std::string::npos;) text.replace(p, root.size(), "<work>");
    return text;
}

// The language file as the case keeps it: its listing without the fields
// that change from run to run.
std::string lan_Listing(const fs::path& lan) {
    const std::string cmd = shell_Quoted(QJLANG_EXE) + " dump --json " + shell_Quoted(lan.string()) + " >" +
                            shell_Quoted(lan.string() + ".dump");
    if (std::system(cmd.c_str()) != 0) return "(dump failed)";
    auto j = nlohmann::json::parse(slurp(lan.string() + ".dump"), nullptr, false);
    fs::remove(lan.string() + ".dump");
    if (j.is_discarded()) return "(not JSON)";
    j.erase("UpdateDate");
    j.erase("version");
    j.erase("LanguageFileName");
    return j.dump(2) + "\n";
}

// Every file of the folder (relative path -> bytes), language files as listings.
std::map<std::string, std::string> files_Of(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        const std::string rel = fs::relative(e.path(), dir).generic_string();
        if (rel == "config.ini") continue;
        if (e.path().extension() == ".lan")
            files[rel + ".json"] = lan_Listing(e.path());
        else
            files[rel] = slurp(e.path());
    }
    return files;
}

std::vector<std::string> case_Names() {
    std::vector<std::string> names;
    if (fs::is_directory(kCases))
        for (const auto& e : fs::directory_iterator(kCases))
            if (fs::exists(e.path() / "steps")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ProcessGolden : public ::testing::TestWithParam<std::string> {};

TEST_P(ProcessGolden, MatchesExpectedFiles) {
    const fs::path src = kCases / GetParam();
    const fs::path root =
        fs::temp_directory_path() / ("qj_golden_" + std::to_string(::getpid()) + "_" + GetParam());
    const fs::path work = root / "work";
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(src / "input", work, fs::copy_options::recursive);
    if (!fs::exists(work / "config.ini")) fs::copy_file(kCases / "config.ini", work / "config.ini");
    const std::string config_before = slurp(work / "config.ini");

    std::string output;
    std::istringstream steps(slurp(src / "steps"));
    for (std::string line; std::getline(steps, line);)
        if (!words(line).empty()) output += run_Step(work, line);
    const auto actual = files_Of(work);
    EXPECT_EQ(slurp(work / "config.ini"), config_before) << "config.ini changed";

    const fs::path expected = src / "expected";
    if (std::getenv("QJ_UPDATE_GOLDEN")) {
        fs::remove_all(expected);
        for (const auto& [rel, bytes] : actual) spill(expected / "files" / rel, bytes);
        spill(expected / "output.txt", output);
        std::cout << "updated " << expected << '\n';
    } else {
        EXPECT_EQ(output, slurp(expected / "output.txt"));
        std::map<std::string, std::string> wanted;
        if (fs::is_directory(expected / "files")) {
            for (const auto& e : fs::recursive_directory_iterator(expected / "files"))
                if (e.is_regular_file())
                    wanted[fs::relative(e.path(), expected / "files").generic_string()] = slurp(e.path());
        }
        for (const auto& [rel, bytes] : wanted) {
            const auto it = actual.find(rel);
            if (it == actual.end())
                ADD_FAILURE() << rel << ": expected, not there";
            else
                EXPECT_EQ(it->second, bytes) << rel;
        }
        for (const auto& [rel, bytes] : actual)
            if (!wanted.count(rel)) ADD_FAILURE() << rel << ": not expected, but written";
    }
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProcessGolden, ::testing::ValuesIn(case_Names()), [](const auto& info) {
    std::string n = info.param;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ProcessGolden);

}  // namespace
