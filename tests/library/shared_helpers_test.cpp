// The low-level rules every reader shares: the byte cursor, the line and
// blank scans against a plain byte loop, ASCII trims and compares, the hash
// tables against the standard map, whole-file reads of what is not a file,
// and the one parameter-name rule that the writer and the runtime share.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <unordered_map>

#include "FormDouble.h"
#include "MainTestSupport.h"
#include "QJ_Language/Admin.h"
#include "QJ_Language/Main.h"
#include "QJ_Language/ParameterName.h"
#include "qj/Ascii.h"
#include "qj/ByteCursor.h"
#include "qj/FileIO.h"
#include "qj/HashTable.h"
#include "qj/LineScan.h"

namespace {

TEST(ByteCursor, ReadsLittleEndianAndNeverPastTheEnd) {
    const std::string bytes("\x01\x02\x03\x04\x05\x06\x07\x08\x09", 9);
    qj::ByteCursor c(bytes);
    std::uint32_t v = 0;
    ASSERT_TRUE(c.u8(v));
    EXPECT_EQ(v, 0x01u);
    ASSERT_TRUE(c.u16(v));
    EXPECT_EQ(v, 0x0302u);
    ASSERT_TRUE(c.u32(v));
    EXPECT_EQ(v, 0x07060504u);
    std::uint64_t w = 0;
    EXPECT_FALSE(c.u64(w));  // 2 bytes left: nothing taken
    EXPECT_EQ(c.pos(), 7u);
    std::string_view s;
    EXPECT_FALSE(c.take(3, s));
    EXPECT_FALSE(c.take(~std::uint64_t{0}, s));  // a length that would overflow pos + n
    ASSERT_TRUE(c.take(2, s));
    EXPECT_EQ(s, "\x08\x09");
    EXPECT_TRUE(c.at_End());

    qj::ByteCursor past(bytes, 100);  // an offset taken from another file
    EXPECT_EQ(past.remaining(), 0u);
    EXPECT_FALSE(past.u8(v));
}

// Lengths around the 8- and 16-byte steps, line ends at every position.
TEST(LineScan, AgreesWithAPlainLoop) {
    std::mt19937 rng(7);
    const char alphabet[] = {'a', ' ', '\t', '\r', '\n', '\xE9'};
    for (int round = 0; round < 3000; ++round) {
        std::string text(rng() % 40, 'a');
        for (char& ch : text) ch = (rng() % 4 == 0) ? alphabet[rng() % 6] : alphabet[rng() % 3];
        const std::size_t from = text.empty() ? 0 : rng() % (text.size() + 1);
        std::size_t want = from;
        while (want < text.size() && text[want] != '\r' && text[want] != '\n') ++want;
        ASSERT_EQ(qj::find_LineEnd(text, from), want) << '"' << text << "\" from " << from;
        std::size_t blank = from;
        while (blank < text.size() && (text[blank] == ' ' || text[blank] == '\t')) ++blank;
        ASSERT_EQ(qj::skip_SpacesAndTabs(text, from, text.size()), blank) << '"' << text << '"';
        ASSERT_EQ(qj::count_Lf(text), static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    }
    EXPECT_EQ(qj::line_EndSize("a\r\nb", 1), 2u);
    EXPECT_EQ(qj::line_EndSize("a\rb", 1), 1u);
    EXPECT_EQ(qj::line_EndSize("a\r", 1), 1u);
    EXPECT_EQ(qj::line_EndSize("a", 1), 0u);
}

// The two trims differ on purpose: file syntax drops tabs, Basic's Trim keeps them.
TEST(Ascii, TrimsComparesAndLeavesNonAsciiAlone) {
    struct Case {
        std::string_view in, blanks, spaces;
    } cases[] = {{"  a b  ", "a b", "a b"},
                 {"\t a\t", "a", "\t a\t"},
                 {"   ", "", ""},
                 {"", "", ""},
                 {"\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(qj::trim_SpacesAndTabs(c.in), c.blanks);
        EXPECT_EQ(qj::trim_Spaces(c.in), c.spaces);
    }
    EXPECT_TRUE(qj::equals_NoCase("VERSION", "Version"));
    EXPECT_FALSE(qj::equals_NoCase("\xC9", "\xE9"));  // only ASCII letters fold
    EXPECT_FALSE(qj::equals_NoCase("Begin", "Begin "));
    EXPECT_TRUE(qj::starts_WithNoCase("BeginProperty Font", "beginproperty"));
    EXPECT_TRUE(qj::is_Ascii("plain text, long enough"));
    EXPECT_EQ(qj::ascii_Prefix("abcdefghij\x80z"), 10u);
}

TEST(HashTable, FlatMapAndIdIndexAgreeWithTheStandardMap) {
    std::mt19937_64 rng(11);
    qj::FlatMap<int> map;
    std::unordered_map<std::uint64_t, int> want;
    for (int i = 0; i < 20000; ++i) {
        // Keys sharing their low bits, the pattern an unkeyed table suffers from.
        const std::uint64_t key = (rng() % 5000) << 20;
        bool added = false;
        int& v = map.get(key, &added);
        EXPECT_EQ(added, want.find(key) == want.end());
        v += 1;
        want[key] += 1;
    }
    EXPECT_EQ(map.size(), want.size());
    for (const auto& [k, v] : want) ASSERT_EQ(*map.find(k), v);
    EXPECT_EQ(map.find(12345), nullptr);

    // The index keeps the first item of each key.
    std::vector<std::string> items = {"a", "b", "a", "c", "b"};
    qj::IdIndex index;
    auto hash_Of = [&](std::uint32_t id) { return qj::hash_Bytes(items[id]); };
    for (std::uint32_t id = 0; id < items.size(); ++id)
        index.insert(
            qj::hash_Bytes(items[id]), id, [&](std::uint32_t o) { return items[o] == items[id]; }, hash_Of);
    EXPECT_EQ(index.size(), 3u);
    auto find = [&](const std::string& s) {
        return index.find(qj::hash_Bytes(s), [&](std::uint32_t o) { return items[o] == s; });
    };
    EXPECT_EQ(find("a"), 0u);
    EXPECT_EQ(find("b"), 1u);
    EXPECT_EQ(find("c"), 3u);
    EXPECT_EQ(find("d"), qj::IdIndex::kNone);
    // Incremental hashing gives the same as hashing at once.
    EXPECT_EQ(qj::hash_End(qj::hash_Extend(qj::hash_Extend(qj::hash_Begin(), "Proj."), "Form")),
              qj::hash_Bytes("Proj.Form"));
}

// Pipes and devices by their POSIX names; fileio_test_win.cpp has the
// Windows counterparts.
#ifndef _WIN32
struct ReadDir {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("qj_read_" + std::to_string(::getpid()));
    ReadDir() {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ReadDir() { std::filesystem::remove_all(path); }
};

// Only regular files are read, within the caller's limit; anything else is
// refused without a read (a pipe would block, a device never ends).
TEST(ReadFile, RefusesWhatIsNotARegularFileOrTooLarge) {
    ReadDir dir;
    const std::string file = (dir.path / "f.txt").string();
    ASSERT_TRUE(qj::write_FileAtomic(file, "0123456789").ok());
    const std::string fifo = (dir.path / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::uint64_t limit;
        const char* reason;  // null: read
        int error;
    } cases[] = {
        {file, 10, nullptr, 0},
        {file, 9, "larger than 9 bytes", EFBIG},
        {fifo, 100, "a pipe", EINVAL},
        {"/dev/zero", 100, "a character device", EINVAL},
        {dir.path.string(), 100, "a folder", EISDIR},
        {(dir.path / "missing").string(), 100, "No such file", ENOENT},
    };
    for (const Case& c : cases) {
        qj::FileStamp stamp;
        auto r = qj::read_File(c.path, c.limit, &stamp);
        if (!c.reason) {
            ASSERT_TRUE(r.ok()) << r.error().describe();
            EXPECT_EQ(r.value(), "0123456789");
            EXPECT_TRUE(stamp.exists);
            EXPECT_EQ(stamp, qj::stamp_File(c.path));
            continue;
        }
        ASSERT_FALSE(r.ok()) << c.path;
        EXPECT_NE(r.error().describe().find(c.reason), std::string::npos) << r.error().describe();
        EXPECT_NE(r.error().describe().find(c.path), std::string::npos);
        EXPECT_EQ(r.error().system_error, c.error) << c.path;
    }
}

// A pipe handed over as /dev/fd/N is read to its end when the caller takes
// one, whole (beyond the pipe's own buffer) or in pieces, within the same limit:
// a writer that never stops is refused at the limit, not read forever.
// Without the caller's consent it stays refused.
TEST(ReadFile, ReadsAHandedPipeToItsEndWithinTheLimit) {
    std::signal(SIGPIPE, SIG_IGN);
    std::string content(200000, 'x');
    for (std::size_t i = 0; i < content.size(); i += 7) content[i] = static_cast<char>('a' + i % 26);
    struct Case {
        bool endless, pieces;
        std::uint64_t limit;
        qj::HandedPipes pipes;
        const char* reason;  // null: read
    } cases[] = {
        {false, false, 1 << 20, qj::HandedPipes::Read, nullptr},
        {false, true, 1 << 20, qj::HandedPipes::Read, nullptr},
        {false, false, content.size(), qj::HandedPipes::Read, nullptr},
        {false, false, content.size() - 1, qj::HandedPipes::Read, "larger than 199999 bytes"},
        {true, false, 100000, qj::HandedPipes::Read, "larger than 100000 bytes"},
        {true, true, 100000, qj::HandedPipes::Read, "larger than 100000 bytes"},
        {false, false, 1 << 20, qj::HandedPipes::Refused, "a pipe"},
        {false, true, 1 << 20, qj::HandedPipes::Refused, "a pipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.limit) + (c.endless ? " endless" : "") +
                     (c.pieces ? " in pieces" : ""));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::thread writer([&] {
            bool open = true;
            do {
                for (std::size_t done = 0; open && done < content.size();) {
                    const ssize_t n = ::write(fds[1], content.data() + done, content.size() - done);
                    open = n > 0;
                    done += open ? static_cast<std::size_t>(n) : 0;
                }
            } while (open && c.endless);
            // The end of the content: the reader sees the end of the pipe.
            ::close(fds[1]);
        });
        const std::string path = "/dev/fd/" + std::to_string(fds[0]);
        std::string read;
        std::string error;
        if (c.pieces) {
            auto r = qj::FileReader::open(path, c.limit, nullptr, c.pipes);
            char buffer[4096];
            for (;;) {
                if (!r) {
                    error = r.error().describe();
                    break;
                }
                auto n = r->read(buffer, sizeof buffer);
                if (!n) {
                    error = n.error().describe();
                    break;
                }
                if (n.value() == 0) break;
                read.append(buffer, n.value());
            }
            if (r && error.empty())
                if (qj::Status done = r->finish(); !done) error = done.error().describe();
        } else {
            auto r = qj::read_File(path, c.limit, nullptr, c.pipes);
            if (r)
                read = r.value();
            else
                error = r.error().describe();
        }
        // The reader gone, the writer stops.
        ::close(fds[0]);
        writer.join();
        if (!c.reason) {
            EXPECT_EQ(error, "");
            EXPECT_TRUE(read == content);
        } else {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

#endif  // _WIN32

TEST(ParameterName, JoinsTrimsAndNamesArrayMembers) {
    using QJ_Language::control_Name;
    using QJ_Language::parameter_Name;
    EXPECT_EQ(parameter_Name("Project1", "Form1", "Command1", "Caption"), "Project1.Form1.Command1.Caption");
    EXPECT_EQ(parameter_Name("Project1", "Form1", "", "Caption"), "Project1.Form1.Caption");
    EXPECT_EQ(parameter_Name("  P", "F", "C ", "Tag  "), "P.F.C .Tag");
    EXPECT_EQ(control_Name("Option1", 2), "Option1(2)");
    EXPECT_EQ(control_Name("Option1", 0), "Option1(0)");
    EXPECT_EQ(control_Name("Option1", std::nullopt), "Option1");
    EXPECT_EQ(control_Name("Option1", -1), "Option1");
}

// What append_Info stores under a project name with leading blanks, the
// runtime must find for that same project name (the two used to disagree
// for controls).
TEST(ParameterName, TheRuntimeFindsWhatTheWriterStored) {
    QJ_Language::Admin admin;
    QJ_Language::ConfigurationFile db;
    db.LanguageFileName = "p.lan";
    db = admin.append_Info(" Proj", "frmMain", "", "Caption", "Main", "English", std::move(db));
    db = admin.append_Info(" Proj", "frmMain", "Option1(2)", "Caption", "Second", "English", std::move(db));
    main_test::TempDir dir;
    const std::string path = dir.write_Lan(db, "p.lan");
    QJ_Language::Main main;
    main.load_LanguageFile(path);
    test_double::Form form("frmMain");
    auto& option = form.add("Option1", 2);
    main.TranslateComponent(" Proj", form, "English");
    EXPECT_EQ(form.caption, "Main");
    EXPECT_EQ(option.properties["Caption"], "Second");
}

}  // namespace
