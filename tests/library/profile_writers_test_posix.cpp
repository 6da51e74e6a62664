// Profile writes from several processes at once: each write builds on the
// file as the last writer left it, so no update is lost. And a failed write
// says why.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "QJ_Language/Profile.h"
#include "qj/FileIO.h"

namespace fs = std::filesystem;

namespace {

struct Dir {
    fs::path path = fs::temp_directory_path() / ("qj-profile-writers-" + std::to_string(::getpid()));
    Dir() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Dir() { fs::remove_all(path); }
};

void write_Keys(const std::string& file, const std::string& prefix, int count) {
    for (int i = 0; i < count; ++i) {
        const std::string key = prefix + std::to_string(i);
        if (!QJ_Language::profile_WriteString("Keys", key.c_str(), "1", file)) _exit(3);
    }
}

TEST(ProfileWriters, TwoProcessesLoseNoUpdate) {
    Dir dir;
    const std::string file = (dir.path / "shared.ini").string();
    constexpr int kKeys = 400;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        write_Keys(file, "child", kKeys);
        _exit(0);
    }
    write_Keys(file, "parent", kKeys);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other writer failed";

    int missing = 0;
    for (const char* prefix : {"parent", "child"})
        for (int i = 0; i < kKeys; ++i) {
            char buffer[8] = {};
            const std::string key = prefix + std::to_string(i);
            if (QJ_Language::profile_GetString("Keys", key.c_str(), "", buffer, sizeof buffer, file) != 1)
                ++missing;
        }
    EXPECT_EQ(missing, 0);
}

TEST(ProfileWriters, AFailedWriteSaysWhy) {
    Dir dir;
    const std::string read_only = (dir.path / "ro.ini").string();
    ASSERT_TRUE(qj::write_FileAtomic(read_only, "[s]\r\nk=old\r\n").ok());
    ::chmod(read_only.c_str(), 0444);
    const std::string pipe = (dir.path / "pipe.ini").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::string file;
        const char* reason;
    } cases[] = {
        {read_only, "read-only"},
        {pipe, "not a regular file"},
        {(dir.path / "no" / "such" / "folder.ini").string(), "No such file"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(QJ_Language::profile_WriteString("s", "k", "new", c.file)) << c.file;
        const std::string why = QJ_Language::profile_LastWriteError();
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_NE(why.find(c.file), std::string::npos) << why;
    }
    EXPECT_EQ(qj::read_File(read_only).value(), "[s]\r\nk=old\r\n");
}

}  // namespace
