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
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "CliTestSupport.h"
#include "qj/FileIO.h"

namespace {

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

#ifdef _WIN32
// "qjlang: <work>/NAME: cannot DO: REASON (...)" without DO and REASON.
std::string system_ReasonsOut(const std::string& text) {
    static const std::regex failure(R"((qjlang: <work>[^:\n]*): cannot [^(\n]*)");
    return std::regex_replace(text, failure, "$1: cannot ... ");
}

// What a step printed on Windows, written as on POSIX, where the cases were
// recorded: names joined with backslashes (also as JSON writes them) get
// slashes, and the system's own words for a failure after a name are left
// out (they differ between the systems and their versions).
std::string as_OnPosix(std::string text, const std::string& root) {
    std::string json_root;
    for (char c : root) json_root += c == '\\' ? std::string("\\\\") : std::string(1, c);
    for (std::size_t p; (p = text.find(json_root)) != std::string::npos;)
        text.replace(p, json_root.size(), "<work>");
    std::string out;
    for (std::size_t p = 0; p < text.size();) {
        const std::size_t at = text.find("<work>", p);
        out.append(text, p, at == std::string::npos ? std::string::npos : at - p);
        if (at == std::string::npos) break;
        std::size_t q = at + 6;
        out += "<work>";
        for (; q < text.size() && std::string_view("\n \":").find(text[q]) == std::string_view::npos; ++q) {
            if (text[q] != '\\') {
                out += text[q];
                continue;
            }
            out += '/';
            if (q + 1 < text.size() && text[q + 1] == '\\') ++q;  // JSON's escaped backslash
        }
        p = q;
    }
    return system_ReasonsOut(out);
}
#endif

// Runs one qjlang command in `dir`; returns what the case records of it.
std::string run_Step(const fs::path& dir, const std::string& line) {
    const fs::path out = dir.parent_path() / "stdout", err = dir.parent_path() / "stderr";
    const int status = cli_test::run(QJLANG_EXE, {.args = words(line),
                                                  .folder = dir.string(),
                                                  .out = out.string(),
                                                  .err = err.string(),
                                                  .env = {{"QJLANG_TIME", kClock}}});
    std::string text =
        "$ qjlang " + line + "\n" + slurp(out) + slurp(err) + "[exit " + std::to_string(status) + "]\n";
    // Paths of the copy differ per run.
    const std::string root = fs::absolute(dir).string();
    for (std::size_t p; (p = text.find(root)) != std::string::npos;) text.replace(p, root.size(), "<work>");
#ifdef _WIN32
    return as_OnPosix(text, root);
#else
    return text;
#endif
}

// The language file as the case keeps it: its listing without the fields
// that change from run to run, its texts read in windows-1252 whatever they
// look like (a guessed code page would make the listing hang on a detector).
std::string lan_Listing(const fs::path& lan) {
    if (cli_test::run(QJLANG_EXE, {.args = {"dump", "--json", lan.string(), "--codepage", "windows-1252"},
                                   .out = lan.string() + ".dump"}) != 0)
        return "(dump failed)";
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
#ifdef _WIN32
        EXPECT_EQ(output, system_ReasonsOut(slurp(expected / "output.txt")));
#else
        EXPECT_EQ(output, slurp(expected / "output.txt"));
#endif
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
