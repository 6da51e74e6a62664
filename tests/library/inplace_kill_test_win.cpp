// A save written in place over a hard-linked file, killed at chosen points
// of the write: every reader afterwards gets the old content or the new one,
// never anything else. The child is this test program run again for the one
// test below that saves, ending itself where QJ_TEST_KILL_SAVE says.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "qj/FileIO.h"
#include "qj/Process.h"

namespace {

namespace fs = std::filesystem;

std::wstring wide(const std::string& s) {
    std::wstring w(s.size(), L'\0');
    w.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()),
                                                          w.data(), static_cast<int>(w.size()))));
    return w;
}

std::string version(char mark, std::size_t size) {
    std::string s(size, mark);
    for (std::size_t i = 0; i < size; i += 4096) s[i] = static_cast<char>('0' + (i / 4096) % 10);
    return s;
}

// Runs the saving test in a child with the kill point set; the exit code,
// 9 when it ended itself.
DWORD save_InChild(const std::string& target, std::size_t size, const std::string& kill) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring line = L"\"" + std::wstring(self) + L"\" --gtest_filter=InPlaceKillChild.*";
    SetEnvironmentVariableW(L"QJ_TEST_KILL_SAVE", wide(kill).c_str());
    SetEnvironmentVariableW(L"QJ_TEST_KILL_TARGET", wide(target).c_str());
    SetEnvironmentVariableW(L"QJ_TEST_KILL_SIZE", std::to_wstring(size).c_str());
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const BOOL started =
        CreateProcessW(self, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    SetEnvironmentVariableW(L"QJ_TEST_KILL_SAVE", nullptr);
    SetEnvironmentVariableW(L"QJ_TEST_KILL_TARGET", nullptr);
    SetEnvironmentVariableW(L"QJ_TEST_KILL_SIZE", nullptr);
    if (!started) return 0xFFFFFFFF;
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

}  // namespace

// The child's part: only when the parent below started it.
TEST(InPlaceKillChild, SavesTheNewContent) {
    const char* target = std::getenv("QJ_TEST_KILL_TARGET");
    const char* size = std::getenv("QJ_TEST_KILL_SIZE");
    if (!target || !size) GTEST_SKIP() << "run by InPlaceKill only";
    EXPECT_TRUE(qj::write_FileAtomic(target, version('n', std::strtoull(size, nullptr, 10))).ok());
}

TEST(InPlaceKill, AReaderGetsTheOldContentAfterASaveOverAHardLinkKilledAnywhere) {
    const std::string dir = qj::make_TempFolder("qj_inplace_kill");
    ASSERT_FALSE(dir.empty());
    const std::string a = dir + "\\a.lan", b = dir + "\\b.lan";
    const std::size_t old_size = 1500000, new_size = 2600000;
    const std::string old_bytes = version('o', old_size), new_bytes = version('n', new_size);
    const std::vector<std::string> points = {"copy:0",    "copy:750000",    "copy:1500000",    "rewrite:0",
                                             "rewrite:1", "rewrite:750000", "rewrite:2599999", "kept"};
    for (const std::string& point : points) {
        SCOPED_TRACE("killed at " + point);
        ASSERT_TRUE(qj::write_FileAtomic(a, old_bytes).ok());
        DeleteFileW(wide(b).c_str());
        ASSERT_TRUE(CreateHardLinkW(wide(b).c_str(), wide(a).c_str(), nullptr));
        EXPECT_EQ(save_InChild(a, new_size, point), 9u);
        auto got = qj::read_File(b);
        ASSERT_TRUE(got.ok()) << got.error().describe();
        EXPECT_TRUE(*got == old_bytes) << "neither old nor new: " << got->size() << " bytes";
        EXPECT_TRUE(qj::read_File(a).value() == old_bytes);
        // The next save builds on the old content and completes; what the
        // killed one left is gone then.
        EXPECT_EQ(save_InChild(a, new_size, ""), 0u);
        EXPECT_TRUE(qj::read_File(b).value() == new_bytes);
        for (const auto& e : fs::directory_iterator(fs::u8path(dir)))
            EXPECT_EQ(e.path().filename().string().find("qj"), std::string::npos) << e.path().string();
    }
    std::error_code ec;
    fs::remove_all(fs::u8path(dir), ec);
}
