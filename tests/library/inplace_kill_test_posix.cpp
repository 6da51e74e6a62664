// Saves written in place (hard links, a folder that takes no new files,
// another user's file), killed at chosen points of the write: every reader
// afterwards gets the old content or the new one, or a refusal that says
// why, never anything else. The save ends itself at the point that
// QJ_TEST_KILL_SAVE names, so no timing decides where it stops.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "qj/FileIO.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kWriterUser = 65534;  // writes the file of another user, or in a folder not its own
constexpr uid_t kStranger = 65533;    // may read the file, not write it

// How one child's run ended.
enum class Ended { Killed, Succeeded, Failed };

// Runs `body` in a child process as `user` (none: as this process),
// with QJ_TEST_KILL_SAVE set to `kill` (empty: unset).
Ended in_Child(const std::string& kill, int user, const std::function<bool()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (user >= 0 && (::setgid(static_cast<gid_t>(user)) != 0 || ::setuid(static_cast<uid_t>(user)) != 0))
            ::_exit(3);
        if (kill.empty())
            ::unsetenv("QJ_TEST_KILL_SAVE");
        else
            ::setenv("QJ_TEST_KILL_SAVE", kill.c_str(), 1);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return Ended::Failed;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return Ended::Killed;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Ended::Succeeded : Ended::Failed;
}

// One writer of each kind that the product saves with: whole (profile
// files, logs), streamed (language files), a batch (a project's sources).
bool save(const std::string& path, const std::string& bytes, int kind) {
    if (kind == 0) return qj::write_FileAtomic(path, bytes).ok();
    if (kind == 1) {
        qj::AtomicFileWriter w;
        if (!w.open(path).ok()) return false;
        for (std::size_t at = 0; at < bytes.size(); at += 65536)
            if (!w.write(std::string_view(bytes).substr(at, 65536)).ok()) return false;
        return w.commit().ok();
    }
    qj::AtomicWriteBatch batch;
    return batch.add(path, bytes).ok() && batch.commit().ok();
}

// The streamed reader (as language files are read) or the whole one.
qj::Result<std::string> read_Back(const std::string& path, bool streamed) {
    if (!streamed) return qj::read_File(path);
    auto r = qj::FileReader::open(path);
    if (!r) return r.error();
    return r->read_Rest();
}

std::string version(char mark, std::size_t size) {
    std::string s(size, mark);
    for (std::size_t i = 0; i < size; i += 4096) s[i] = static_cast<char>('0' + (i / 4096) % 10);
    return s;
}

struct Mode {
    const char* name;
    bool root_only;
    // Makes the file with `old`, answers the names to save and to read, and the writer's user.
    std::function<int(const fs::path& dir, const std::string& old, fs::path& save_as, fs::path& read_as)>
        setup;
};

// The name of the rollback copy of the file at `path` (its identity).
std::string copy_Name(const fs::path& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return ".qj-" + std::to_string(st.st_dev) + "-" + std::to_string(st.st_ino) + ".qjrollback";
}

}  // namespace

TEST(InPlaceKill, AReaderGetsTheOldOrTheNewContentAfterASaveKilledAnywhere) {
    const bool root = ::geteuid() == 0;
    const Mode modes[] = {
        {"several hard links", false,
         [](const fs::path& d, const std::string& old, fs::path& save_as, fs::path& read_as) {
             save_as = d / "a.lan";
             read_as = d / "b.lan";
             if (!qj::write_FileAtomic(save_as.string(), old).ok()) return -2;
             fs::create_hard_link(save_as, read_as);
             return -1;
         }},
        {"a folder that takes no new files", false,
         [root](const fs::path& d, const std::string& old, fs::path& save_as, fs::path& read_as) {
             save_as = read_as = d / "p.lan";
             if (!qj::write_FileAtomic(save_as.string(), old).ok()) return -2;
             if (!root) {
                 ::chmod(d.c_str(), 0555);
                 return -1;
             }
             // Root writes anywhere: the writer is another user, whose file it is.
             ::chmod(d.c_str(), 0755);
             ::chmod(save_as.c_str(), 0644);
             if (::chown(save_as.c_str(), kWriterUser, kWriterUser) != 0) return -2;
             return static_cast<int>(kWriterUser);
         }},
        {"a file another user owns", true,
         [](const fs::path& d, const std::string& old, fs::path& save_as, fs::path& read_as) {
             save_as = read_as = d / "o.lan";
             if (!qj::write_FileAtomic(save_as.string(), old).ok()) return -2;
             ::chmod(d.c_str(), 0777);
             ::chmod(save_as.c_str(), 0666);
             return static_cast<int>(kWriterUser);
         }},
    };
    struct Sizes {
        std::size_t old_size, new_size;
    };
    // Larger than one piece of the copy, so that the copy too is cut part-way.
    const Sizes sizes[] = {{1500000, 2600000}, {2600000, 900000}};

    for (const Mode& mode : modes) {
        if (mode.root_only && !root) continue;
        for (const Sizes& size : sizes) {
            const std::string old_bytes = version('o', size.old_size),
                              new_bytes = version('n', size.new_size);
            const std::size_t both = std::min(size.old_size, size.new_size);
            const std::vector<std::string> points = {
                "copy:0",
                "copy:" + std::to_string(size.old_size / 2),
                "copy:" + std::to_string(size.old_size),  // copied whole, not yet in place
                "rewrite:0",
                "rewrite:1",
                "rewrite:" + std::to_string(both / 2),
                "rewrite:" + std::to_string(size.new_size - 1),
                "rewrite:" + std::to_string(size.new_size),  // written whole, not yet cut to size
                "kept",                                      // flushed, the copy not yet removed
            };
            for (std::size_t i = 0; i < points.size(); ++i) {
                const std::string& point = points[i];
                SCOPED_TRACE(std::string(mode.name) + ", " + std::to_string(size.old_size) + " -> " +
                             std::to_string(size.new_size) + " bytes, killed at " + point);
                const fs::path dir =
                    fs::temp_directory_path() / ("qj_inplace_kill_" + std::to_string(::getpid()));
                ::chmod(dir.c_str(), 0700);
                fs::remove_all(dir);
                fs::create_directories(dir);
                fs::path save_as, read_as;
                const int writer = mode.setup(dir, old_bytes, save_as, read_as);
                ASSERT_NE(writer, -2);
                const int kind = static_cast<int>(i % 3);

                ASSERT_EQ(in_Child(point, writer, [&] { return save(save_as.string(), new_bytes, kind); }),
                          Ended::Killed);

                // A reader that may not write the file cannot put it back: it
                // says so, unless the save was killed before the file changed.
                const bool untouched = point.rfind("copy:", 0) == 0;
                if (root) {
                    const Ended stranger = in_Child("", static_cast<int>(kStranger), [&] {
                        auto r = qj::read_File(read_as.string());
                        if (untouched) return r.ok() && *r == old_bytes;
                        return !r &&
                               r.error().describe().find("an interrupted save left this file incomplete") !=
                                   std::string::npos;
                    });
                    EXPECT_EQ(stranger, Ended::Succeeded) << "a stranger's read gave something else";
                }
                // A reader killed while it puts the old content back changes nothing for the next.
                if (point == "rewrite:1")
                    EXPECT_EQ(in_Child("rewrite:" + std::to_string(size.old_size / 3), -1,
                                       [&] { return qj::read_File(read_as.string()).ok(); }),
                              Ended::Killed);

                auto got = read_Back(read_as.string(), i % 2 == 0);
                ASSERT_TRUE(got.ok()) << got.error().describe();
                EXPECT_TRUE(*got == old_bytes) << "neither old nor new: " << got->size() << " bytes";
                EXPECT_EQ(qj::read_File(save_as.string()).value(), old_bytes);
                EXPECT_FALSE(fs::exists(dir / copy_Name(save_as)));
                EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "qj-rollback" / copy_Name(save_as)));

                // The next save builds on the old content and completes.
                ASSERT_EQ(in_Child("", writer, [&] { return save(save_as.string(), new_bytes, kind); }),
                          Ended::Succeeded);
                EXPECT_TRUE(qj::read_File(read_as.string()).value() == new_bytes);
                // What the killed save left is gone once the next is done.
                for (const auto& e : fs::directory_iterator(dir))
                    EXPECT_EQ(e.path().filename().string().find("qj"), std::string::npos) << e.path();
                ::chmod(dir.c_str(), 0700);
                fs::remove_all(dir);
            }
        }
    }
}
