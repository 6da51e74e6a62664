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

// A started program: `id` is its process (POSIX) or its handle (Windows);
// on Windows `job` and `port` are the job object that holds it and every
// program it starts, and that job's completion port. One that goes out of
// scope before wait_For (a test that stopped at a failed assertion) is
// ended and waited for, so that no program of a test outlives it and keeps
// its files open while the test's folder is removed.
struct Started {
    std::intptr_t id = -1;
    std::intptr_t job = -1, port = -1;

    Started() = default;
    Started(Started&& other) noexcept { *this = std::move(other); }
    Started& operator=(Started&& other) noexcept;
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;
    ~Started();
};

// Starts `program`; id stays -1 when it cannot be started.
Started start(const std::string& program, const Launch& launch);
// Waits for the program, and on Windows for whatever it started (what is
// still running once it has ended is ended too), and gives its exit status;
// -1 when it did not start or died of a signal. There is no time limit: a
// program that hangs is the test runner's to stop.
int wait_For(Started& started);

inline int run(const std::string& program, const Launch& launch) {
    Started s = start(program, launch);
    return wait_For(s);
}

}  // namespace cli_test
