#pragma once
// What the qjlang tests that run the program share: the outcome of a run,
// reading a file back, quoting for the shell, and the smallest whole record
// as JSON.
#include <fstream>
#include <sstream>
#include <string>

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

// One text, 1 "P.F.Caption", "Main" in English, the only language.
inline constexpr const char* kOneTextJson =
    R"({"LanguageFileName": "", "UpdateDate": 0, "version": "1",)"
    R"( "indexes": [{"iniID": 1, "Name": "P.F.Caption", "modified": false}],)"
    R"( "Languages": [{"iniID": 1, "Name": "English", "modified": false}],)"
    R"( "Translations": [{"Language": {"iniID": 1, "Name": "English", "modified": false},)"
    R"( "Object": {"iniID": 1, "Name": "P.F.Caption", "modified": false}, "modified": false,)"
    R"( "value": "Main"}]})";

}  // namespace cli_test
