#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "qj/FileIO.h"
#include "qj/InPlaceWrite.h"

namespace fs = std::filesystem;

namespace {

fs::path fresh_Dir(const char* name) {
    const fs::path dir =
        fs::temp_directory_path() / ("qj_fileio_" + std::string(name) + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string read(const fs::path& p) {
    return qj::read_File(p.string()).value();
}

void put(const std::string& path, std::string_view text) {
    EXPECT_TRUE(qj::write_FileAtomic(path, text).ok()) << path;
}

}  // namespace

TEST(FileIO, AtomicWriteReplacesKeepsModeAndLeavesNoTemporary) {
    const fs::path dir = fresh_Dir("single");
    const fs::path f = dir / "a.txt";
    ASSERT_TRUE(qj::write_FileAtomic(f.string(), "long old content").ok());
    ::chmod(f.c_str(), 0640);
    ASSERT_TRUE(qj::write_FileAtomic(f.string(), "new").ok());
    EXPECT_EQ(read(f), "new");
    struct stat st {};
    ::stat(f.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    const auto failed = qj::write_FileAtomic((dir / "missing/x.txt").string(), "x");
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.error().describe().find("missing/x.txt"), std::string::npos);
    EXPECT_FALSE(qj::write_FileAtomic("", "x").ok());
}

TEST(FileIO, BatchRenamesOnlyWhenEveryFileWasWritten) {
    const fs::path dir = fresh_Dir("batch");
    const fs::path a = dir / "a.txt", b = dir / "b.txt";
    ASSERT_TRUE(qj::write_FileAtomic(a.string(), "old a").ok());
    ASSERT_TRUE(qj::write_FileAtomic(b.string(), "old b").ok());
    {
        // The second file cannot be written: nothing may change, no temporaries stay.
        qj::AtomicWriteBatch batch;
        ASSERT_TRUE(batch.add(a.string(), "new a").ok());
        EXPECT_FALSE(batch.add((dir / "no/such/dir/c.txt").string(), "c").ok());
    }
    EXPECT_EQ(read(a), "old a");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);

    qj::AtomicWriteBatch batch;
    ASSERT_TRUE(batch.add(a.string(), "new a").ok());
    ASSERT_TRUE(batch.add(b.string(), "").ok());
    EXPECT_EQ(read(a), "old a");  // nothing visible before the commit
    ASSERT_TRUE(batch.commit().ok());
    EXPECT_EQ(read(a), "new a");
    EXPECT_EQ(read(b), "");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

namespace {

struct Stat {
    struct stat st {};
    explicit Stat(const fs::path& p) { ::lstat(p.c_str(), &st); }
};

// Each case builds its fixture in a fresh folder, saves "new" through the
// path `save`, and checks what the save did.
struct SaveCase {
    const char* name;
    std::function<fs::path(const fs::path& dir)> fixture;  // returns the path to save to
    const char* refusal;                                   // null: the save succeeds
    std::function<void(const fs::path& dir)> check;
};

}  // namespace

TEST(FileIO, SavesFollowLinksKeepMetadataAndRefuseWhatIsNotAWritableFile) {
    const bool root = ::geteuid() == 0;
    const SaveCase cases[] = {
        {"symbolic link: the file it names changes, the link stays",
         [](const fs::path& d) {
             put((d / "real.txt").string(), "old");
             fs::create_directories(d / "sub");
             fs::create_symlink("../real.txt", d / "sub" / "link.txt");
             fs::create_symlink("sub/link.txt", d / "chain.txt");
             return d / "chain.txt";
         },
         nullptr,
         [](const fs::path& d) {
             EXPECT_TRUE(fs::is_symlink(d / "chain.txt"));
             EXPECT_TRUE(fs::is_symlink(d / "sub" / "link.txt"));
             EXPECT_EQ(read(d / "real.txt"), "new");
         }},
        {"hard links: every name sees the new content",
         [](const fs::path& d) {
             put((d / "a.txt").string(), "old");
             fs::create_hard_link(d / "a.txt", d / "b.txt");
             return d / "a.txt";
         },
         nullptr,
         [](const fs::path& d) {
             EXPECT_EQ(read(d / "b.txt"), "new");
             EXPECT_EQ(Stat(d / "a.txt").st.st_ino, Stat(d / "b.txt").st.st_ino);
         }},
        {"mode kept",
         [](const fs::path& d) {
             put((d / "m.txt").string(), "old");
             ::chmod((d / "m.txt").c_str(), 0640);
             return d / "m.txt";
         },
         nullptr, [](const fs::path& d) { EXPECT_EQ(Stat(d / "m.txt").st.st_mode & 07777, 0640u); }},
        {"read-only file refused and left alone",
         [](const fs::path& d) {
             put((d / "ro.txt").string(), "old");
             ::chmod((d / "ro.txt").c_str(), 0444);
             return d / "ro.txt";
         },
         "read-only", [](const fs::path& d) { EXPECT_EQ(read(d / "ro.txt"), "old"); }},
        {"pipe refused",
         [](const fs::path& d) {
             ::mkfifo((d / "pipe").c_str(), 0600);
             return d / "pipe";
         },
         "a pipe", [](const fs::path& d) { EXPECT_TRUE(fs::is_fifo(d / "pipe")); }},
        {"link to a device refused, the link kept",
         [](const fs::path& d) {
             fs::create_symlink("/dev/null", d / "out.txt");
             return d / "out.txt";
         },
         "a character device", [](const fs::path& d) { EXPECT_TRUE(fs::is_symlink(d / "out.txt")); }},
        {"folder refused", [](const fs::path& d) { return d; }, "a folder", [](const fs::path&) {}},
        {"stale temporaries of dead writers removed, a living writer's kept",
         [](const fs::path& d) {
             put((d / "t.txt").string(), "old");
             // Left the way a killed save leaves them: not through a save, the
             // folder's change in a clock tick of its own (file times are coarse).
             std::ofstream(d / ".t.txt.qjsave-99999999-1") << "left by a killed save";
             std::ofstream(d / (".t.txt.qjsave-" + std::to_string(::getpid()) + "-2")) << "busy";
             const struct timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
             ::utimensat(AT_FDCWD, d.c_str(), times, 0);
             return d / "t.txt";
         },
         nullptr,
         [](const fs::path& d) {
             EXPECT_FALSE(fs::exists(d / ".t.txt.qjsave-99999999-1"));
             EXPECT_TRUE(fs::exists(d / (".t.txt.qjsave-" + std::to_string(::getpid()) + "-2")));
         }},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = fresh_Dir("save");
        const fs::path target = c.fixture(dir);
        const qj::Status s = qj::write_FileAtomic(target.string(), "new");
        if (c.refusal) {
            ASSERT_FALSE(s.ok());
            EXPECT_NE(s.error().describe().find(c.refusal), std::string::npos) << s.error().describe();
            EXPECT_NE(s.error().describe().find(target.string()), std::string::npos);
        } else {
            ASSERT_TRUE(s.ok()) << s.error().describe();
        }
        c.check(dir);
        ::chmod(dir.c_str(), 0700);
        fs::remove_all(dir);
    }

    // Owner and group of another user's file: only root can save it so.
    if (root) {
        const fs::path dir = fresh_Dir("owner");
        const fs::path f = dir / "o.txt";
        ASSERT_TRUE(qj::write_FileAtomic(f.string(), "old").ok());
        ASSERT_EQ(::chown(f.c_str(), 65534, 65534), 0);
        ASSERT_TRUE(qj::write_FileAtomic(f.string(), "new").ok());
        EXPECT_EQ(Stat(f).st.st_uid, 65534u);
        EXPECT_EQ(Stat(f).st.st_gid, 65534u);
        EXPECT_EQ(read(f), "new");
        fs::remove_all(dir);
    }
}

// A file in a folder that takes no new files is written in place. Root
// ignores the folder's mode, so only another user can see this.
TEST(FileIO, WritableFileInAFolderThatRefusesNewFilesIsWrittenInPlace) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may create files in any folder";
    const fs::path dir = fresh_Dir("locked");
    const fs::path f = dir / "f.txt";
    ASSERT_TRUE(qj::write_FileAtomic(f.string(), "old content").ok());
    ::chmod(dir.c_str(), 0555);
    const qj::Status s = qj::write_FileAtomic(f.string(), "new");
    ::chmod(dir.c_str(), 0700);
    ASSERT_TRUE(s.ok()) << s.error().describe();
    EXPECT_EQ(read(f), "new");
    fs::remove_all(dir);
}

TEST(FileIO, BatchFollowsLinksAndWritesHardLinkedFilesInPlace) {
    const fs::path dir = fresh_Dir("batchlinks");
    ASSERT_TRUE(qj::write_FileAtomic((dir / "a.txt").string(), "old a").ok());
    ASSERT_TRUE(qj::write_FileAtomic((dir / "b.txt").string(), "old b").ok());
    fs::create_hard_link(dir / "a.txt", dir / "a2.txt");
    fs::create_symlink("b.txt", dir / "blink.txt");
    std::ofstream(dir / ".b.txt.qjsave-99999999-7") << "left by a killed save";
    qj::AtomicWriteBatch batch;
    ASSERT_TRUE(batch.add((dir / "a.txt").string(), "new a").ok());
    ASSERT_TRUE(batch.add((dir / "blink.txt").string(), "new b").ok());
    EXPECT_EQ(read(dir / "a2.txt"), "old a");  // nothing before the commit
    ASSERT_TRUE(batch.commit().ok());
    EXPECT_EQ(read(dir / "a2.txt"), "new a");
    EXPECT_EQ(read(dir / "b.txt"), "new b");
    EXPECT_TRUE(fs::is_symlink(dir / "blink.txt"));
    EXPECT_FALSE(fs::exists(dir / ".b.txt.qjsave-99999999-7"));  // removed once the batch is saved
    fs::remove_all(dir);
}

namespace {

std::size_t entries_In(const fs::path& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// Several megabytes in pieces of every size: small ones gathered, one larger
// than the buffer written through.
std::vector<std::string> pieces() {
    std::vector<std::string> out;
    for (int i = 0; i < 3000; ++i) out.push_back(std::string(1 + i % 1500, static_cast<char>('a' + i % 26)));
    out.push_back(std::string(3 << 20, 'L'));
    for (int i = 0; i < 100; ++i) out.push_back(std::to_string(i));
    return out;
}

}  // namespace

TEST(FileIO, StreamedSaveRenamesOnlyAtCommitAndAnUncommittedOneLeavesNothing) {
    const fs::path dir = fresh_Dir("stream");
    const fs::path f = dir / "s.bin";
    put(f.string(), "old");
    ::chmod(f.c_str(), 0640);
    std::string expected;
    for (const std::string& p : pieces()) expected += p;

    {
        qj::AtomicFileWriter w;
        ASSERT_TRUE(w.open(f.string()).ok());
        for (const std::string& p : pieces()) ASSERT_TRUE(w.write(p).ok());
        EXPECT_EQ(entries_In(dir), 2u);  // the temporary beside the old file
    }
    EXPECT_EQ(read(f), "old");
    EXPECT_EQ(entries_In(dir), 1u);

    qj::AtomicFileWriter w;
    ASSERT_TRUE(w.open(f.string()).ok());
    for (const std::string& p : pieces()) ASSERT_TRUE(w.write(p).ok());
    EXPECT_EQ(read(f), "old");
    ASSERT_TRUE(w.commit().ok());
    EXPECT_EQ(read(f), expected);
    EXPECT_EQ(Stat(f).st.st_mode & 07777, 0640u);
    EXPECT_EQ(entries_In(dir), 1u);
    EXPECT_EQ(w.write("late").error().category, qj::ErrorCategory::Usage);

    // Refusals are those of write_FileAtomic, with the file named.
    ::chmod(f.c_str(), 0444);
    const qj::Status refused = qj::AtomicFileWriter().open(f.string());
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().describe().find("read-only"), std::string::npos);
    EXPECT_NE(refused.error().describe().find(f.string()), std::string::npos);
    fs::remove_all(dir);
}

// A hard-linked file is rewritten in place: nothing can stream there, so the
// pieces wait in memory and the file changes only at commit, or not at all.
TEST(FileIO, StreamedSaveOfAFileWrittenInPlaceChangesItOnlyAtCommit) {
    const fs::path dir = fresh_Dir("streamlinks");
    const fs::path a = dir / "a.bin", b = dir / "b.bin";
    put(a.string(), "old content, longer than the new");
    fs::create_hard_link(a, b);
    {
        qj::AtomicFileWriter w;
        ASSERT_TRUE(w.open(a.string()).ok());
        ASSERT_TRUE(w.write("new").ok());
    }
    EXPECT_EQ(read(b), "old content, longer than the new");

    std::string expected;
    for (const std::string& p : pieces()) expected += p;
    qj::AtomicFileWriter w;
    ASSERT_TRUE(w.open(a.string()).ok());
    for (const std::string& p : pieces()) ASSERT_TRUE(w.write(p).ok());
    EXPECT_EQ(read(b), "old content, longer than the new");
    EXPECT_EQ(entries_In(dir), 2u);
    ASSERT_TRUE(w.commit().ok());
    EXPECT_EQ(read(b), expected);
    EXPECT_EQ(Stat(a).st.st_ino, Stat(b).st.st_ino);
    fs::remove_all(dir);
}

// Writers of a file that does not exist yet: the lock must not leave an empty
// file behind (an empty language file is no language file), yet two such
// writers still wait for each other, and for a writer of the file once made.
TEST(FileIO, LockOfAMissingFileCreatesNothingAndStillHoldsOffOtherWriters) {
    const fs::path dir = fresh_Dir("lock");
    const std::string f = (dir / "new.lan").string();
    using Missing = qj::FileLock::Missing;
    {
        auto first = qj::FileLock::acquire(f, 1000, Missing::LockFolder);
        ASSERT_TRUE(first.ok()) << first.error().describe();
        EXPECT_FALSE(fs::exists(f));
        const auto waiting = qj::FileLock::acquire(f, 50, Missing::LockFolder);
        ASSERT_FALSE(waiting.ok());
        EXPECT_NE(waiting.error().describe().find("locked by another process"), std::string::npos);
        // The holder saves the file, then lets go.
        put(f, "saved");
    }
    // The next writer locks the file itself.
    auto second = qj::FileLock::acquire(f, 1000, Missing::LockFolder);
    ASSERT_TRUE(second.ok()) << second.error().describe();
    EXPECT_FALSE(qj::FileLock::acquire(f, 50, Missing::LockFolder).ok());
    EXPECT_FALSE(qj::FileLock::acquire(f, 50).ok());
    EXPECT_EQ(read(f), "saved");
    fs::remove_all(dir);
}

// --- saves written in place that meet a full disk ---------------------------------------

namespace {

// Calls that fail as the case says: the reservation answers `reserve_error`
// (after growing the file to `grow_to`, when set), and a write fails with
// ENOSPC once `write_budget` bytes went through; later writes (putting the
// old bytes back) succeed unless `fail_again`.
struct FailingCalls : qj::RewriteCalls {
    int reserve_error = 0;
    std::uint64_t grow_to = 0;
    std::size_t write_budget = std::string::npos;
    bool fail_again = false;
    std::size_t writes = 0;

    int reserve(int fd, std::uint64_t size) override {
        if (grow_to > 0 && ::ftruncate(fd, static_cast<off_t>(grow_to)) != 0) return errno;
        return reserve_error ? reserve_error : RewriteCalls::reserve(fd, size);
    }
    ssize_t write_At(int fd, const char* data, std::size_t size, std::uint64_t offset) override {
        ++writes;
        if (write_budget == 0) {
            if (!fail_again) write_budget = std::string::npos;
            errno = ENOSPC;
            return -1;
        }
        const std::size_t n = std::min(size, write_budget);
        write_budget -= n;
        return RewriteCalls::write_At(fd, data, n, offset);
    }
};

const std::string kOld = "the old content, every byte of it\r\n";
const std::string kNew = "a longer new content that needs more room than the old one had\r\n";

}  // namespace

TEST(InPlaceWrite, AFailedRewriteLeavesTheOldBytesOrSaysTheFileMayBeDamaged) {
    struct Case {
        const char* name;
        std::function<void(FailingCalls&)> setup;
        const char* failure;  // null: the rewrite succeeds
        std::string left;
        std::size_t writes;  // how many writes reached the file
    };
    const Case cases[] = {
        {"no room: nothing is written", [](FailingCalls& c) { c.reserve_error = ENOSPC; },
         "the file was left as it was", kOld, 0},
        {"quota met after the file grew part-way: its size is put back",
         [](FailingCalls& c) {
             c.reserve_error = EDQUOT;
             c.grow_to = 40;
         },
         "the file was left as it was", kOld, 0},
        {"no reservation here, the disk fills mid-way: the copy is put back",
         [](FailingCalls& c) {
             c.reserve_error = EOPNOTSUPP;
             c.write_budget = 10;
         },
         "the file was put back as it was", kOld, 3},
        {"no reservation here, and putting back fails too",
         [](FailingCalls& c) {
             c.reserve_error = EOPNOTSUPP;
             c.write_budget = 10;
             c.fail_again = true;
         },
         "may be damaged", kNew.substr(0, 10) + kOld.substr(10), 3},
        {"no reservation here, writes succeed", [](FailingCalls& c) { c.reserve_error = EOPNOTSUPP; },
         nullptr, kNew, 1},
        {"reserved, writes succeed", [](FailingCalls&) {}, nullptr, kNew, 1},
    };
    const fs::path dir = fresh_Dir("calls");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path f = dir / "f.lan";
        ASSERT_TRUE(qj::write_FileAtomic(f.string(), kOld).ok());
        FailingCalls calls;
        c.setup(calls);
        const int fd = ::open(f.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        const qj::Status s = qj::rewrite_InPlace(fd, kNew, f.string(), calls);
        ::close(fd);
        if (c.failure) {
            ASSERT_FALSE(s.ok());
            EXPECT_NE(s.error().describe().find(c.failure), std::string::npos) << s.error().describe();
            EXPECT_NE(s.error().describe().find(f.string()), std::string::npos);
        } else {
            EXPECT_TRUE(s.ok()) << s.error().describe();
        }
        EXPECT_EQ(read(f), c.left);
        EXPECT_EQ(calls.writes, c.writes);
    }
    fs::remove_all(dir);
}

namespace {

// Runs `body` in a child process and answers its exit status (-1 when it
// died of a signal): resource limits and mounts then stay with the child.
int in_Child(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

constexpr int kSaveFailed = 0, kSaveSucceeded = 1, kSetUpFailed = 2, kCannotMount = 77;

// A hard-linked file (written in place) saved with a larger content that
// does not fit: the save fails and both names keep the old bytes.
int save_LargerHardLinked(const fs::path& dir, const std::string& old_bytes, const std::string& new_bytes,
                          const std::function<bool()>& fill) {
    const fs::path a = dir / "a.lan", b = dir / "b.lan";
    if (!qj::write_FileAtomic(a.string(), old_bytes).ok()) return kSetUpFailed;
    std::error_code ec;
    fs::create_hard_link(a, b, ec);
    if (ec || !fill()) return kSetUpFailed;
    return qj::write_FileAtomic(a.string(), new_bytes).ok() ? kSaveSucceeded : kSaveFailed;
}

}  // namespace

// A file-size limit stands for a full disk where a test cannot mount one.
TEST(InPlaceWrite, SaveOverAHardLinkedFileBeyondTheFileSizeLimitKeepsTheOldFile) {
    const fs::path dir = fresh_Dir("limit");
    const std::string old_bytes(20000, 'o'), new_bytes(60000, 'n');
    const int status = in_Child([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        return save_LargerHardLinked(dir, old_bytes, new_bytes, [] {
            struct rlimit limit {};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 40000;
            return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        });
    });
    EXPECT_EQ(status, kSaveFailed);
    EXPECT_TRUE(read(dir / "a.lan") == old_bytes && read(dir / "b.lan") == old_bytes)
        << "the file was damaged: " << read(dir / "a.lan").substr(0, 80);
    fs::remove_all(dir);
}

// The real thing: a small file system, nearly full. Only a process that may
// mount (root, in a mount namespace of its own) can build it.
TEST(InPlaceWrite, SaveOverAHardLinkedFileOnAFullDiskKeepsTheOldFile) {
    const fs::path dir = fresh_Dir("full");
    const std::string old_bytes(100000, 'o'), new_bytes(300000, 'n');
    const int status = in_Child([&] {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("qjtest", dir.c_str(), "tmpfs", 0, "size=512k") != 0)
            return kCannotMount;
        const int saved = save_LargerHardLinked(dir, old_bytes, new_bytes, [&] {
            // Fill what is left, then free a little: less than the new content needs.
            const int fd = ::open((dir / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            const std::string block(4096, 'f');
            while (::write(fd, block.data(), block.size()) > 0) {
            }
            const bool full = errno == ENOSPC;
            const off_t size = ::lseek(fd, 0, SEEK_END);
            const bool freed = ::ftruncate(fd, size - 100000) == 0;
            ::close(fd);
            return full && freed;
        });
        if (saved != kSaveFailed) return saved;
        // The mount lives only in this process: check the file here.
        return read(dir / "a.lan") == old_bytes && read(dir / "b.lan") == old_bytes ? kSaveFailed
                                                                                    : kSetUpFailed + 1;
    });
    fs::remove_all(dir);
    if (status == kCannotMount) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    EXPECT_EQ(status, kSaveFailed) << "1: the save succeeded, 2: set-up failed, 3: the file was damaged";
}
