// `qjlang process` without a chosen code page: the project's texts decide it,
// and the choice is said; a chosen one (--codepage, $QJ_CODEPAGE) is never
// second-guessed. (POSIX: the Windows build asks the platform's detector.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "CliTestSupport.h"

namespace {

namespace fs = std::filesystem;

struct ProcessRun {
    cli_test::CliRun result;
    // A ProcessRun pairs the outcome of the `process` run with what a later `translate` of index 4
    // printed, so a test can check both the report on stderr and the text the language file kept.
    std::string translated;  // index 4 read back in windows-1251
};

// Copies the Cyrillic fixture and the shared config.ini into a folder named by the process id,
// runs `process` with the extra arguments and environment, and then runs `translate` there. The
// folder is removed before returning, so every call starts from the same input.
ProcessRun process_Cyrillic(const std::vector<std::string>& extra,
                            std::vector<std::pair<std::string, std::string>> env = {}) {
    const fs::path data = fs::path(QJ_TEST_DATA_DIR) / "process";
    const fs::path work = fs::temp_directory_path() / ("qj_detect_" + std::to_string(::getpid()));
    // This clears leftovers from an earlier run with the same pid, which the recursive copy would
    // otherwise merge with.
    fs::remove_all(work);
    fs::copy(data / "cyrillic" / "input", work, fs::copy_options::recursive);
    fs::copy_file(data / "config.ini", work / "config.ini");
    std::vector<std::string> args = {"process", "Schet.vbp", "--yes", "--config", "config.ini"};
    args.insert(args.end(), extra.begin(), extra.end());
    ProcessRun r;
    r.result = cli_test::run_Qjlang({.args = args, .folder = work.string(), .env = std::move(env)}, work);
    // The code page is named here, and the environment is not passed, so reading the stored text
    // back never depends on detection.
    const cli_test::CliRun t = cli_test::run_Qjlang(
        {.args = {"translate", "Schet.lan", "4", "--codepage", "windows-1251"}, .folder = work.string()},
        work);
    r.translated = t.out;
    fs::remove_all(work);
    return r;
}

TEST(ProcessCodepage, DetectedWhenNotChosenAndSaid) {
    const ProcessRun detected = process_Cyrillic({});
    ASSERT_EQ(detected.result.status, 0) << detected.result.err;
    // An unchosen code page must be announced on stderr, together with the option that chooses it.
    EXPECT_NE(detected.result.err.find("qjlang: code page: windows-1251 (detected; --codepage to choose)\n"),
              std::string::npos)
        << detected.result.err;
    EXPECT_EQ(detected.translated, "Счёт сохранён\n");

    // These are the two ways of choosing: the flag and $QJ_CODEPAGE. Each must stay silent about
    // detection and store the same text. The calls run one after another and each removes the
    // folder, so sharing the path is harmless.
    for (const ProcessRun& chosen : {process_Cyrillic({"--codepage", "windows-1251"}),
                                     process_Cyrillic({}, {{"QJ_CODEPAGE", "windows-1251"}})}) {
        ASSERT_EQ(chosen.result.status, 0) << chosen.result.err;
        EXPECT_EQ(chosen.result.err.find("detected"), std::string::npos) << chosen.result.err;
        EXPECT_EQ(chosen.translated, "Счёт сохранён\n");
    }
}

}  // namespace
