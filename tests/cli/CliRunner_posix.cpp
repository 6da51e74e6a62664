/*
 * Starts a program with posix_spawn, its standard streams opened on files by spawn file actions,
 * and waits for it. Started holds the process id; wait_For sets it to -1 before waiting, so the
 * destructor and move assignment, which go through end, kill and reap only a program that was
 * never waited for.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "CliRunner.h"

extern char** environ;

namespace cli_test {

Started start(const std::string& program, const Launch& launch) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string input = launch.input.empty() ? "/dev/null" : launch.input;
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, launch.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (launch.err.empty())
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, launch.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!launch.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, launch.folder.c_str());

    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : launch.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> added;
    for (const auto& [name, value] : launch.env) added.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& a : added) envp.push_back(a.data());
    for (char** e = environ; *e; ++e) envp.push_back(*e);  // the first of a name wins
    envp.push_back(nullptr);

    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Started started;
    // On a failed spawn the id stays -1, which wait_For answers with -1.
    if (rc == 0) started.id = static_cast<std::intptr_t>(pid);
    return started;
}

int wait_For(Started& started) {
    if (started.id < 0) return -1;
    const pid_t pid = static_cast<pid_t>(started.id);
    // Cleared first, so a later wait_For or end on the same Started does nothing.
    started.id = -1;
    int status = 0;
    pid_t r;
    // Retried when a signal interrupts the wait.
    while ((r = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (r != pid) return -1;
    // A program killed by a signal, as end does, gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

// Ends a program that was not waited for.
void end(Started& started) {
    if (started.id < 0) return;
    ::kill(static_cast<pid_t>(started.id), SIGKILL);
    wait_For(started);
}

}  // namespace

Started& Started::operator=(Started&& other) noexcept {
    if (this != &other) {
        end(*this);
        // The moved-from Started keeps -1, so its destructor ends nothing.
        id = std::exchange(other.id, -1);
    }
    return *this;
}

Started::~Started() {
    end(*this);
}

}  // namespace cli_test
