// The profile layer on layouts the recorded cases leave out, UTF-16 files,
// and the parsed-file cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "QJ_Language/Codepage.h"
#include "profile/ProfileStore.h"
#include "profile/ProfileText.h"
#include "profile_test_support.h"
#include "qj/FileIO.h"

using profile_test::get_File;
using profile_test::put_File;
using profile_test::TempDir;
using QJ_Language::Codepage;
using QJ_Language::profile::OptView;
using QJ_Language::profile::ProfileStore;
using QJ_Language::profile::ReadScope;

namespace {

constexpr const char* kNull = "\x01<null>";

OptView arg(const char* s) {
    return std::string_view(s) == kNull ? std::nullopt : OptView(s);
}

struct ReadCase {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    const char* dflt;
    std::uint32_t size;
    std::uint32_t count;
    std::string bytes;
};

class ProfileLayer : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("test.ini");
    ProfileStore store{Codepage::get("windows-1252")};
};

TEST_F(ProfileLayer, ReadsLayoutsOutsideTheRecordedCases) {
    const std::vector<ReadCase> cases = {
        {"utf8 bom hides the first header", "\xEF\xBB\xBF[s]\r\nk=v\r\n", "s", "k", "d", 254, 1, "d"},
        {"utf8 bom: no section listed", "\xEF\xBB\xBF[s]\r\nk=v\r\n", kNull, kNull, "", 254, 0, ""},
        {"header ends at first ]", "[a]b]\r\nk=1\r\n", "a", "k", "", 254, 1, "1"},
        {"header without ]", "[s   \r\nk=1\r\n", "s", "k", "", 254, 1, "1"},
        {"text after ] ignored", "[s] x=9\r\nk=1\r\n", "s", "x", "d", 254, 1, "d"},
        {"[ inside a name", "[[s]\r\nk=1\r\n", "[s", "k", "", 254, 1, "1"},
        {"empty section name", "[s]\r\n[]\r\nk=2\r\n", "", "k", "", 254, 1, "2"},
        {"[] is not listed", "[s]\r\n[]\r\nk=2\r\n", kNull, kNull, "", 254, 2, std::string("s\0", 2)},
        {"lines before a header unreachable", "k=0\r\n[s]\r\n", "", "k", "d", 254, 1, "d"},
        {"tab in key argument kept", "[s]\r\nk=v\r\n", "s", "\tk", "d", 254, 1, "d"},
        {"windows-1252 letters fold", "[CAF\xC9]\r\nK=1\r\n", "caf\xE9", "k", "", 254, 1, "1"},
        {"multiply and divide signs differ", "[\xD7]\r\nk=1\r\n", "\xF7", "k", "d", 254, 1, "d"},
        {"all-space default", "", "s", "k", "   ", 254, 0, ""},
        {"quotes in a default stay", "", "s", "k", "\"q\"", 254, 3, "\"q\""},
        {"quotes go before truncation", "[s]\r\nk=\"abcdef\"\r\n", "s", "k", "", 7, 6, "abcdef"},
        {"quoted value cut", "[s]\r\nk=\"abcdef\"\r\n", "s", "k", "", 6, 5, "abcde"},
        {"a lone quote is a value", "[s]\r\nk=\"\r\n", "s", "k", "", 254, 1, "\""},
        {"key list of a missing section", "[s]\r\nk=v\r\n", "t", kNull, "d  ", 254, 1, "d"},
        {"key list of a section without keys", "[s]\r\nbare\r\n;c=1\r\n", "s", kNull, "d", 254, 1, "d"},
        {"form feed is not a blank", "[s]\r\nk=a\x0C\r\n", "s", "k", "", 254, 2, "a\x0C"},
        {"vertical tab is a blank", "[s]\r\nk\v=\vv\v\r\n", "s", "k", "", 254, 1, "v"},
        {"comment is never a key", "[s]\r\n;k=v\r\n", "s", ";k", "d", 254, 1, "d"},
        {"# starts a key", "[s]\r\n#k=v\r\n", "s", "#k", "", 254, 1, "v"},
        {"list cut, size 1", "[ab]\r\n", kNull, kNull, "", 1, 0, ""},
    };
    for (const auto& c : cases) {
        put_File(path, c.file);
        store.clear_Cache();
        const auto r = store.get_String(arg(c.section), arg(c.key), arg(c.dflt), c.size, path);
        EXPECT_EQ(r.count, c.count) << c.name;
        EXPECT_EQ(r.bytes, c.bytes) << c.name;
    }
}

struct Put {
    const char* section;
    const char* key;
    const char* value;
};

struct WriteCase {
    const char* name;
    std::optional<std::string> before;  // none: no file
    std::vector<Put> puts;
    std::string after;
};

TEST_F(ProfileLayer, WritesKeepTheFileAndPlaceNewLines) {
    const std::vector<WriteCase> cases = {
        {"LF file gets LF lines",
         "[s]\nk=v\n",
         {{"s", "k2", "v2"}, {"t", "a", "b"}},
         "[s]\nk=v\nk2=v2\n[t]\na=b\n"},
        {"mixed file gets CRLF", "[s]\nk=v\r\n", {{"s", "k2", "v2"}}, "[s]\nk=v\r\nk2=v2\r\n"},
        {"hand-formatted line keeps its shape",
         "[s]\r\n  k = old  \r\n",
         {{"s", "K", "new"}},
         "[s]\r\n  k = new  \r\n"},
        {"empty value after blanks", "[s]\r\nk =   \r\n", {{"s", "k", "v"}}, "[s]\r\nk =   v\r\n"},
        {"quoted old value replaced whole", "[s]\r\nk=\"a b\"\r\n", {{"s", "k", "c"}}, "[s]\r\nk=c\r\n"},
        {"comments ending a section stay after new keys",
         "[s]\r\nk=v\r\n;c\r\n\r\n[t]\r\n",
         {{"s", "n", "1"}},
         "[s]\r\nk=v\r\nn=1\r\n;c\r\n\r\n[t]\r\n"},
        {"new key after a bare line", "[s]\r\nk\r\n", {{"s", "k", "v"}}, "[s]\r\nk\r\nk=v\r\n"},
        {"; keys pile up in reverse",
         "[s]\r\nk=v\r\n",
         {{"s", ";a", "1"}, {"s", ";b", "2"}},
         "[s]\r\nk=v\r\n;b=2\r\n;a=1\r\n"},
        {"duplicate section: first one written",
         "[s]\r\na=1\r\n[s]\r\nb=2\r\n",
         {{"s", "b", "3"}},
         "[s]\r\na=1\r\nb=3\r\n[s]\r\nb=2\r\n"},
        {"arguments lose their spaces", std::nullopt, {{" s ", " k ", " v "}}, "[s]\r\nk= v \r\n"},
        {"CR LF in a value starts a line", std::nullopt, {{"s", "k", "a\r\nb=c"}}, "[s]\r\nk=a\r\nb=c\r\n"},
        {"delete section keeps comments and blanks",
         "[s]\r\nk=v\r\n;c\r\n\r\nx\r\n[t]\r\na=b\r\n",
         {{"S", kNull, "ignored"}},
         ";c\r\n\r\n[t]\r\na=b\r\n"},
        {"delete ;key changes nothing", "[s]\r\n;k=v\r\n", {{"s", ";k", kNull}}, "[s]\r\n;k=v\r\n"},
        {"delete the last line without line end", "[s]\r\na=1\r\nk=v", {{"s", "k", kNull}}, "[s]\r\na=1\r\n"},
        {"delete key on a missing file", std::nullopt, {{"s", "k", kNull}}, ""},
        {"delete section on a missing file", std::nullopt, {{"s", kNull, kNull}}, ""},
        {"NUL bytes and high bytes kept",
         std::string("x\0\xFF\r\n[s]\r\nk=v\r\n", 15),
         {{"s", "k", "w"}},
         std::string("x\0\xFF\r\n[s]\r\nk=w\r\n", 15)},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(path);
        if (c.before) put_File(path, *c.before);
        store.clear_Cache();
        for (const auto& p : c.puts)
            EXPECT_TRUE(store.write_String(arg(p.section), arg(p.key), arg(p.value), path)) << c.name;
        EXPECT_EQ(get_File(path), c.after) << c.name;
        // What was written reads back the same way from a fresh parse.
        ProfileStore fresh{Codepage::get("windows-1252")};
        for (const auto& p : c.puts) {
            if (p.key != kNull && p.value != kNull && p.key[0] != ';') {
                EXPECT_EQ(fresh.get_String(arg(p.section), arg(p.key), "", 254, path).bytes,
                          store.get_String(arg(p.section), arg(p.key), "", 254, path).bytes)
                    << c.name;
            }
        }
    }
}

TEST_F(ProfileLayer, FailingWritesChangeNothing) {
    EXPECT_FALSE(store.write_String(std::nullopt, "k", "v", path));
    EXPECT_FALSE(store.write_String(std::nullopt, std::nullopt, std::nullopt, path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(store.write_String("s", "k", "v", dir.file("no-such-folder/test.ini")));
    EXPECT_FALSE(store.write_String("s", "k", "v", dir.path.string()));  // a folder, not a file
    // Nothing to read is an empty profile, and reading creates nothing.
    EXPECT_EQ(store.get_String("s", "k", "d", 254, path).bytes, "d");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ProfileLayer, WritingTheSameValueLeavesTheFileAlone) {
    put_File(path, "[s]\r\nk=v");
    const qj::FileStamp before = qj::stamp_File(path);
    ASSERT_TRUE(before.exists);
    EXPECT_TRUE(store.write_String("S", "K", "v", path));
    const qj::FileStamp after = qj::stamp_File(path);
    ASSERT_TRUE(after.exists);
    EXPECT_EQ(before.inode, after.inode);
    EXPECT_EQ(get_File(path), "[s]\r\nk=v");
}

std::string utf16(const std::u16string& s) {
    std::string out("\xFF\xFE", 2);
    for (char16_t c : s) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

TEST_F(ProfileLayer, Utf16FileIsReadAndWrittenAsUtf16) {
    put_File(path, utf16(u"[Caf\u00C9]\r\nk=\u00E9t\u00E9\r\nw=\u0151 \u0142\r\n"));
    // Arguments and results are windows-1252 bytes; matching folds letters.
    EXPECT_EQ(store.get_String("caf\xE9", "K", "", 254, path).bytes, "\xE9t\xE9");
    // Best fit: the base letter where the code page has it, else '?'.
    EXPECT_EQ(store.get_String("caf\xE9", "w", "", 254, path).bytes, "o ?");
    EXPECT_EQ(store.get_String(std::nullopt, std::nullopt, "", 254, path).bytes, std::string("Caf\xC9\0", 5));
    EXPECT_TRUE(store.write_String("CAF\xC9", "n", "\x80", path));
    EXPECT_TRUE(store.write_String("k", "a", "b", path));
    EXPECT_EQ(get_File(path),
              utf16(u"[Caf\u00C9]\r\nk=\u00E9t\u00E9\r\nw=\u0151 \u0142\r\nn=\u20AC\r\n[k]\r\na=b\r\n"));
    // A BOM alone is one line without line end.
    put_File(path, utf16(u""));
    EXPECT_TRUE(store.write_String("s", "k", "v", path));
    EXPECT_EQ(get_File(path), utf16(u"\r\n[s]\r\nk=v\r\n"));
}

// A file in a double-byte code page is read by character: a trail byte that
// equals "]" (ゾ, 83 5D), "\" (ソ, 83 5C) or a letter (ア 83 41, ヂ 83 61) is
// part of its character, never a bracket or a letter to fold. A write keeps
// every other byte.
TEST(ProfileDoubleByte, TrailBytesAreNoSyntax) {
    TempDir dir;
    const std::string path = dir.file("jp.ini");
    ProfileStore store{Codepage::get("windows-932")};
    const std::string zo = "\x83\x5D", a = "\x83\x41", dji = "\x83\x61", so_bar = "\x83\x5C|";
    const std::string text = "[" + zo + "]\r\n" + a + "=1\r\n" + dji + "=2\r\n; \x95\x5C\x8E\xA6\r\n";
    put_File(path, text);
    EXPECT_EQ(store.get_String(zo, a, "", 254, path).bytes, "1");
    EXPECT_EQ(store.get_String(zo, dji, "", 254, path).bytes, "2");
    EXPECT_EQ(store.get_String(std::nullopt, std::nullopt, "", 254, path).bytes, zo + std::string("\0", 1));
    EXPECT_TRUE(store.write_String(zo, a, so_bar, path));
    EXPECT_EQ(get_File(path),
              "[" + zo + "]\r\n" + a + "=" + so_bar + "\r\n" + dji + "=2\r\n; \x95\x5C\x8E\xA6\r\n");
    EXPECT_EQ(store.get_String(zo, a, "", 254, path).bytes, so_bar);
}

// --- the cache -------------------------------------------------------------

std::string numbered_File(int n) {
    std::string s = "[Indexes]\r\n";
    for (int i = 1; i <= n; ++i) s += std::to_string(i) + "=Name" + std::to_string(i) + "\r\n";
    return s;
}

void set_Mtime(const std::string& path, std::filesystem::file_time_type t) {
    std::error_code ec;
    std::filesystem::last_write_time(path, t, ec);
    ASSERT_FALSE(ec) << ec.message();
}

TEST_F(ProfileLayer, LargeFilesKeepFirstMatchSemantics) {
    // Short lines and many sections make the name indexes grow while parsing.
    std::string text;
    for (int s = 0; s < 3000; ++s) {
        text += "[S" + std::to_string(s) + "]\n";
        for (int k = 0; k < 8; ++k) text += std::to_string(k) + "=" + std::to_string(s) + "\n";
    }
    text += "[s7]\n0=late\n9=only\n";  // a duplicate section is never searched
    put_File(path, text);
    for (int s = 0; s < 3000; s += 7)
        for (int k = 0; k < 8; ++k)
            ASSERT_EQ(store.get_String("s" + std::to_string(s), std::to_string(k), "", 254, path).bytes,
                      std::to_string(s));
    EXPECT_EQ(store.get_String("S7", "9", "d", 254, path).bytes, "d");
    std::string list;
    for (int s = 0; s < 3000; ++s) list += "S" + std::to_string(s) + '\0';
    list += std::string("s7\0", 3);
    EXPECT_EQ(store.get_String(std::nullopt, std::nullopt, "", 100000, path).bytes, list);
}

TEST_F(ProfileLayer, ManyReadsCostOneParse) {
    put_File(path, numbered_File(1001));
    for (int i = 1; i <= 1001; ++i)
        ASSERT_EQ(store.get_String("Indexes", std::to_string(i), "", 254, path).bytes,
                  "Name" + std::to_string(i));
    EXPECT_EQ(store.parse_Count(), 1u);
    // Our own write updates the cached form without a parse of the old file.
    EXPECT_TRUE(store.write_String("Indexes", "1", "changed", path));
    EXPECT_EQ(store.get_String("Indexes", "1", "", 254, path).bytes, "changed");
    EXPECT_EQ(store.parse_Count(), 2u);
}

TEST_F(ProfileLayer, AnotherWriterIsSeenEvenWithTheSameSizeAndTime) {
    for (const bool old_file : {false, true}) {
        SCOPED_TRACE(old_file ? "old time stamp" : "fresh time stamp");
        put_File(path, "[s]\r\nk=aaaa\r\n");
        if (old_file) set_Mtime(path, std::filesystem::last_write_time(path) - std::chrono::hours(24 * 400));
        const auto modified = std::filesystem::last_write_time(path);
        EXPECT_EQ(store.get_String("s", "k", "", 254, path).bytes, "aaaa");
        // In place (same inode), same size, modification time put back exactly.
        put_File(path, "[s]\r\nk=bbbb\r\n");
        set_Mtime(path, modified);
        EXPECT_EQ(store.get_String("s", "k", "", 254, path).bytes, "bbbb");
        // Replaced by rename: a new inode.
        put_File(path + ".new", "[s]\r\nk=cccc\r\n");
        std::filesystem::rename(path + ".new", path);
        EXPECT_EQ(store.get_String("s", "k", "", 254, path).bytes, "cccc");
        std::filesystem::remove(path);
        EXPECT_EQ(store.get_String("s", "k", "gone", 254, path).bytes, "gone");
    }
}

TEST_F(ProfileLayer, ReadScopeChecksOnceAndSeesItsOwnWrites) {
    put_File(path, "[s]\r\nk=aaaa\r\n");
    {
        ReadScope scope;
        EXPECT_EQ(store.get_String("s", "k", "", 254, path).bytes, "aaaa");
        put_File(path, "[s]\r\nk=bbbb\r\n");
        // One query sees the file as it was when it began...
        EXPECT_EQ(store.get_String("s", "k", "", 254, path).bytes, "aaaa");
        // ...but a write always builds on the file on disk, and is seen.
        EXPECT_TRUE(store.write_String("s", "n", "1", path));
        EXPECT_EQ(store.get_String("s", "k", "", 254, path).bytes, "bbbb");
        EXPECT_EQ(store.get_String("s", "n", "", 254, path).bytes, "1");
    }
    put_File(path, "[s]\r\nk=cccc\r\n");
    EXPECT_EQ(store.get_String("s", "k", "", 254, path).bytes, "cccc");
}

}  // namespace

// --- many keys in one save -------------------------------------------------------

TEST(ProfileText, ManyKeysInOneEditEndAsOneWriteAfterAnother) {
    using Text = QJ_Language::profile::ProfileText<char>;
    const auto& fold = QJ_Language::profile::byte_Fold(*Codepage::get("windows-1252"));
    // Layouts where placing a key matters: open last line, LF only, an
    // empty section, comments after the entries, a duplicate key and
    // section, a section still missing; then keys that are no plain line.
    const std::vector<std::string> files = {
        "",
        "[s]\r\nk1=old",
        "[s]\nk1=a\nk2 = b  \n",
        "[t]\r\nx=1\r\n[S]\r\n",
        "[s]\r\nK2=v\r\n;c\r\n\r\n[t]\r\nk1=t\r\n",
        "[s]\r\nk1=first\r\nk1=second\r\n[s]\r\nk3=late\r\n",
        "[u]\r\na=1",
    };
    const std::vector<std::string> names = {"k1", "K1", "k2", "k3", "new", "New2", ";c", "=x", "[h"};
    const std::vector<std::string> values = {"v", "", "old", " pad ", "a\r\nb=c", "\xE9"};
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        const std::string& before = files[rng() % files.size()];
        const bool plain = round % 2 == 0;  // half the rounds only plain keys and values
        std::vector<std::pair<std::string, std::string>> batch;
        const std::size_t n = 1 + rng() % 6;
        for (std::size_t i = 0; i < n; ++i)
            batch.emplace_back(names[rng() % (plain ? 6 : names.size())],
                               values[rng() % (plain ? 4 : values.size())]);
        if (!plain) batch.insert(batch.begin() + rng() % n, {names[6 + rng() % 3], "w"});
        Text::KeyValues views(batch.begin(), batch.end());
        const Text text(before, &fold);
        const std::string got = text.with_Values("s", views).value_or(before);
        // One write after another, each plain key once: its first spelling, its last value.
        std::vector<std::pair<std::string, std::string>> merged;
        for (const auto& [k, v] : batch) {
            // A named copy: clang does not yet let a lambda capture a structured binding.
            const std::string& key = k;
            auto same = [&](const auto& m) {
                return QJ_Language::lower_Case(m.first) == QJ_Language::lower_Case(key);
            };
            const auto it = std::find_if(merged.begin(), merged.end(), same);
            if (!plain || it == merged.end())
                merged.emplace_back(k, v);
            else
                it->second = v;
        }
        std::string want = before;
        for (const auto& [k, v] : merged)
            if (auto next = Text(want, &fold).with_Value("s", k, v)) want = std::move(*next);
        ASSERT_EQ(got, want) << "round " << round;
    }
}
