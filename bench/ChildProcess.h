#pragma once
// A program run as a child process of a benchmark, timed in CPU time (user +
// system, which a busy machine does not distort) and wall time, with its peak
// resident memory.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "qj/FileIO.h"

extern "C" char** environ;

namespace qj_bench {

struct Child {
    bool ok = false;
    double cpu = 0;   // user + system seconds
    double wall = 0;  // seconds
    long peak_kb = 0;
};

inline double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

// Runs the program args[0] with the rest, its output to `log` (shown when it fails).
inline Child run_Child(std::vector<std::string> args, const std::string& log) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    Child c;
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return c;
    int status = 0;
    rusage ru{};
    if (wait4(pid, &status, 0, &ru) != pid) return c;
    c.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    c.cpu = seconds(ru.ru_utime) + seconds(ru.ru_stime);
    c.peak_kb = ru.ru_maxrss;
    c.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!c.ok) {
        auto text = qj::read_File(log);
        std::fprintf(stderr, "%s failed:\n%s\n", args[0].c_str(), text ? text.value().c_str() : "");
    }
    return c;
}

}  // namespace qj_bench
