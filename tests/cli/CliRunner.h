#pragma once
// Runs a program the way the qjlang tests need it, with no shell between:
// the arguments reach it as they are (paths with blanks, quotes or letters
// of any script), standard input comes from a file or the null device, and
// standard output and error go to files. One implementation per platform
// (CliRunner_posix.cpp, CliRunner_win.cpp).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace cli_test {

struct Launch {
    std::vector<std::string> args{};  // after the program's name
    std::string folder{};             // working folder; empty: this process's
    std::string input{};              // standard input's file; empty: the null device
    std::string out{};                // standard output's file (required)
    std::string err{};                // standard error's file; empty: with standard output
    std::vector<std::pair<std::string, std::string>> env{};  // added to this process's environment
};

// A started program; `id` is its process (POSIX) or its handle (Windows).
struct Started {
    std::intptr_t id = -1;
};

// Starts `program`; id stays -1 when it cannot be started.
Started start(const std::string& program, const Launch& launch);
// Waits for the program (at most `seconds`, then it is ended) and gives its
// exit status; -1 when it did not start, was ended or died of a signal.
int wait_For(Started& started, int seconds = 120);

inline int run(const std::string& program, const Launch& launch) {
    Started s = start(program, launch);
    return wait_For(s);
}

}  // namespace cli_test
