#pragma once
// What the qjlang tests that run the program share: the outcome of a run,
// reading a file back, quoting for the shell, and the smallest whole record
// as JSON.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CliRunner.h"

namespace cli_test {

struct CliRun {
    int status = -1;
    std::string out, err;
};

inline std::string slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A word the shell passes on as it is.
inline std::string shell_Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The words of a command line as a test writes it: split at blanks, a word
// in single quotes kept whole (a path with blanks or backslashes).
inline std::vector<std::string> words_Of(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool in_word = false, quoted = false;
    for (char c : line) {
        if (c == '\'') {
            quoted = !quoted;
            in_word = true;
        } else if (c == ' ' && !quoted) {
            if (in_word) words.push_back(word);
            word.clear();
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word) words.push_back(word);
    return words;
}

// qjlang run as `launch` says, its outputs kept in `scratch` (stdout.txt and
// stderr.txt) and read back.
inline CliRun run_Qjlang(Launch launch, const std::filesystem::path& scratch) {
    launch.out = (scratch / "stdout.txt").string();
    launch.err = (scratch / "stderr.txt").string();
    CliRun r;
    r.status = run(QJLANG_EXE, launch);
    r.out = slurp(launch.out);
    r.err = slurp(launch.err);
    return r;
}

// One text, 1 "P.F.Caption", "Main" in English, the only language.
inline constexpr const char* kOneTextJson =
    R"({"LanguageFileName": "", "UpdateDate": 0, "version": "1",)"
    R"( "indexes": [{"iniID": 1, "Name": "P.F.Caption", "modified": false}],)"
    R"( "Languages": [{"iniID": 1, "Name": "English", "modified": false}],)"
    R"( "Translations": [{"Language": {"iniID": 1, "Name": "English", "modified": false},)"
    R"( "Object": {"iniID": 1, "Name": "P.F.Caption", "modified": false}, "modified": false,)"
    R"( "value": "Main"}]})";

}  // namespace cli_test
