// The Windows file layer: reads by UTF-8 name, refusals of what is not a
// regular file, saves that replace the file whole (or in place for hard
// links), read-only files left alone, and the writers' lock.
#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "qj/FileIO.h"
#include "qj/Process.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    std::string path = qj::make_TempFolder("qj_fileio");
    ~Folder() {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(fs::u8path(path), ec))
            SetFileAttributesW(e.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(fs::u8path(path), ec);
    }
    [[nodiscard]] std::string file(const std::string& name) const { return path + "\\" + name; }
    [[nodiscard]] std::size_t entries() const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(fs::u8path(path))) ++n;
        return n;
    }
};

std::string content_Of(const std::string& path) {
    auto r = qj::read_File(path);
    return r ? r.value() : "<" + r.error().describe() + ">";
}

TEST(WindowsFiles, ReadsRegularFilesByUtf8NameAndRefusesAnythingElse) {
    Folder dir;
    ASSERT_FALSE(dir.path.empty());
    // A name beyond the ANSI code page: only the wide functions reach it.
    const std::string file = dir.file(
        "\xC3\x9C"
        "bersetzung-\xE6\x97\xA5\xE6\x9C\xAC.lan");
    ASSERT_TRUE(qj::write_FileAtomic(file, "0123456789").ok());
    EXPECT_TRUE(fs::exists(fs::u8path(file)));
    struct Case {
        std::string path;
        std::uint64_t limit;
        const char* reason;  // null: read
        int error;
    } cases[] = {
        {file, 10, nullptr, 0},
        {file, 9, "larger than 9 bytes", EFBIG},
        {dir.path, 100, "a folder", EISDIR},
        {"NUL", 100, "a character device", EINVAL},
        {dir.file("missing"), 100, "cannot open", ENOENT},
        {dir.file("bad\xFFname"), 100, "not valid UTF-8", EINVAL},
        {"", 100, "empty file name", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        qj::FileStamp stamp;
        auto r = qj::read_File(c.path, c.limit, &stamp);
        if (!c.reason) {
            ASSERT_TRUE(r.ok()) << r.error().describe();
            EXPECT_EQ(r.value(), "0123456789");
            EXPECT_TRUE(stamp.exists);
            EXPECT_EQ(stamp, qj::stamp_File(c.path));
            continue;
        }
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().describe().find(c.reason), std::string::npos) << r.error().describe();
        EXPECT_EQ(r.error().system_error, c.error);
    }
}

TEST(WindowsFiles, SaveReplacesTheWholeFileKeepsItsAttributesAndLeavesNoTemporary) {
    Folder dir;
    const std::string file = dir.file("a.lan");
    ASSERT_TRUE(qj::write_FileAtomic(file, "old content").ok());
    const auto wide = fs::u8path(file);
    ASSERT_TRUE(SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_HIDDEN));
    // Another program holding the file open for reading does not stop the save.
    const HANDLE reader =
        CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    const qj::Status saved = qj::write_FileAtomic(file, "new");
    CloseHandle(reader);
    ASSERT_TRUE(saved.ok()) << saved.error().describe();
    EXPECT_EQ(content_Of(file), "new");
    EXPECT_NE(GetFileAttributesW(wide.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(dir.entries(), 1u);

    // Streamed: nothing reaches the file before commit, nothing stays without one.
    {
        qj::AtomicFileWriter w;
        ASSERT_TRUE(w.open(file).ok());
        ASSERT_TRUE(w.write("streamed ").ok());
        ASSERT_TRUE(w.write("content").ok());
        EXPECT_EQ(content_Of(file), "new");
    }
    EXPECT_EQ(content_Of(file), "new");
    EXPECT_EQ(dir.entries(), 1u);
    qj::AtomicFileWriter w;
    ASSERT_TRUE(w.open(file).ok());
    ASSERT_TRUE(w.write("streamed").ok());
    ASSERT_TRUE(w.commit().ok());
    EXPECT_EQ(content_Of(file), "streamed");
    EXPECT_EQ(dir.entries(), 1u);
}

// Names as programs pass them: relative, and with forward slashes. Replacing
// an existing file takes a whole name with backslashes, so a save must not
// hand on the spelling it was given.
TEST(WindowsFiles, SaveAndLockTakeRelativeNamesAndForwardSlashes) {
    Folder dir;
    ASSERT_TRUE(CreateDirectoryW(fs::u8path(dir.file("sub")).c_str(), nullptr));
    const fs::path before = fs::current_path();
    ASSERT_TRUE(SetCurrentDirectoryW(fs::u8path(dir.path).c_str()));
    const std::string names[] = {"sub/a.ini", "sub\\a.ini", "a.ini", dir.path + "/sub/a.ini"};
    std::string failures;
    for (const std::string& name : names) {
        // Twice: the second save replaces the file the first one made.
        for (const char* content : {"one", "two"}) {
            auto lock = qj::FileLock::acquire(name, 1000);
            const qj::Status s = qj::write_FileAtomic(name, content);
            if (!lock.ok() || !s.ok() || content_Of(name) != content)
                failures += name + ": " + (s.ok() ? content_Of(name) : s.error().describe()) + "\n";
        }
    }
    // A missing file in the current folder, which this process holds open.
    {
        auto lock = qj::FileLock::acquire("missing.lan", 1000, qj::FileLock::Missing::LockFolder);
        if (!lock.ok()) failures += "missing.lan: " + lock.error().describe() + "\n";
    }
    SetCurrentDirectoryW(before.c_str());
    EXPECT_EQ(failures, "");
    EXPECT_EQ(dir.entries(), 2u);  // sub and a.ini, no temporary left
}

TEST(WindowsFiles, ReadOnlyFilesAndFoldersAreRefusedAndKeepTheirContent) {
    Folder dir;
    const std::string file = dir.file("ro.lan");
    ASSERT_TRUE(qj::write_FileAtomic(file, "kept").ok());
    ASSERT_TRUE(SetFileAttributesW(fs::u8path(file).c_str(), FILE_ATTRIBUTE_READONLY));
    for (const std::string& target : {file, dir.path}) {
        SCOPED_TRACE(target);
        const qj::Status s = qj::write_FileAtomic(target, "changed");
        ASSERT_FALSE(s.ok());
        EXPECT_NE(s.error().describe().find("refused"), std::string::npos) << s.error().describe();
        qj::AtomicWriteBatch batch;
        EXPECT_FALSE(batch.add(target, "changed").ok());
    }
    EXPECT_EQ(content_Of(file), "kept");
    EXPECT_EQ(dir.entries(), 1u);
}

TEST(WindowsFiles, HardLinkedFileIsWrittenInPlaceSoEveryNameSeesTheNewContent) {
    Folder dir;
    const std::string file = dir.file("one.lan");
    const std::string other = dir.file("two.lan");
    ASSERT_TRUE(qj::write_FileAtomic(file, "a longer old content").ok());
    ASSERT_TRUE(CreateHardLinkW(fs::u8path(other).c_str(), fs::u8path(file).c_str(), nullptr));
    const qj::Status saved = qj::write_FileAtomic(file, "short");
    ASSERT_TRUE(saved.ok()) << saved.error().describe();
    EXPECT_EQ(content_Of(file), "short");
    EXPECT_EQ(content_Of(other), "short");
    qj::AtomicWriteBatch batch;
    ASSERT_TRUE(batch.add(other, "by batch").ok());
    ASSERT_TRUE(batch.commit().ok());
    EXPECT_EQ(content_Of(file), "by batch");
    EXPECT_EQ(dir.entries(), 2u);
}

TEST(WindowsFiles, BatchPutsEveryFileInPlaceAtCommitOnly) {
    Folder dir;
    // A folder name beyond the ANSI code page: a batch tidies the folders it wrote to.
    const std::string sub = dir.file("\xE6\x97\xA5\xE6\x9C\xAC-\xC3\x81");
    ASSERT_TRUE(CreateDirectoryW(fs::u8path(sub).c_str(), nullptr));
    const std::string a = dir.file("a.frm");
    const std::string b = sub + "\\b.frm";
    ASSERT_TRUE(qj::write_FileAtomic(a, "old a").ok());
    qj::AtomicWriteBatch batch;
    ASSERT_TRUE(batch.add(a, "new a").ok());
    ASSERT_TRUE(batch.add(b, "new b").ok());
    EXPECT_EQ(content_Of(a), "old a");
    EXPECT_FALSE(fs::exists(fs::u8path(b)));
    auto pending = batch.pending_Bytes(b);
    ASSERT_TRUE(pending.has_value());
    ASSERT_TRUE(pending->ok());
    EXPECT_EQ(pending->value(), "new b");
    ASSERT_TRUE(batch.commit().ok());
    EXPECT_EQ(content_Of(a), "new a");
    EXPECT_EQ(content_Of(b), "new b");
    EXPECT_EQ(dir.entries(), 2u);  // a.frm and the folder
}

TEST(WindowsFiles, TemporariesOfAProcessThatIsGoneAreRemovedByTheNextSave) {
    Folder dir;
    const std::string file = dir.file("a.lan");
    const std::string stale = dir.file(".a.lan.qjsave-999999999-1");
    const std::string living = dir.file(".a.lan.qjsave-" + std::to_string(GetCurrentProcessId()) + "-1");
    // Left by other writers: the folder is not as this process's saves left it.
    std::ofstream(fs::u8path(stale)) << "left by a killed save";
    std::ofstream(fs::u8path(living)) << "ours";
    ASSERT_TRUE(fs::exists(fs::u8path(stale)));
    ASSERT_TRUE(qj::write_FileAtomic(file, "content").ok());
    EXPECT_FALSE(fs::exists(fs::u8path(stale)));
    EXPECT_TRUE(fs::exists(fs::u8path(living)));
}

TEST(WindowsFiles, LockHoldsOffOtherWritersUntilReleased) {
    using Missing = qj::FileLock::Missing;
    Folder dir;
    for (const Missing missing : {Missing::CreateEmpty, Missing::LockFolder}) {
        SCOPED_TRACE(missing == Missing::CreateEmpty ? "create empty" : "lock folder");
        const std::string file = dir.file(missing == Missing::CreateEmpty ? "c.ini" : "f.lan");
        {
            auto first = qj::FileLock::acquire(file, 1000, missing);
            ASSERT_TRUE(first.ok()) << first.error().describe();
            // The folder is locked for a file that is missing: none is made.
            EXPECT_EQ(fs::exists(fs::u8path(file)), missing == Missing::CreateEmpty);
            auto second = qj::FileLock::acquire(file, 50, missing);
            ASSERT_FALSE(second.ok());
            EXPECT_NE(second.error().describe().find("locked by another process"), std::string::npos)
                << second.error().describe();
            EXPECT_EQ(second.error().system_error, EWOULDBLOCK);
        }
        auto again = qj::FileLock::acquire(file, 1000, missing);
        EXPECT_TRUE(again.ok()) << again.error().describe();
    }
    // Only the file the empty-creating lock made: nothing else stays behind.
    EXPECT_EQ(dir.entries(), 1u);
    // A save while the lock is held by its writer goes through (the lock
    // serialises writers; it does not stop the file being replaced).
    const std::string file = dir.file("held.lan");
    ASSERT_TRUE(qj::write_FileAtomic(file, "one").ok());
    auto held = qj::FileLock::acquire(file);
    ASSERT_TRUE(held.ok());
    const qj::Status saved = qj::write_FileAtomic(file, "two");
    EXPECT_TRUE(saved.ok()) << saved.error().describe();
    EXPECT_EQ(content_Of(file), "two");
}

}  // namespace
