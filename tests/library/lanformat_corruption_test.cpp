// Damaged ".lan" files: every failure names the category and the byte offset
// where reading stopped, nothing crashes, and no count is trusted beyond the
// bytes that remain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "LanExample.h"
#include "lan/LanFormat.h"

using namespace QJ_Language;

namespace {

const Codepage& cp1252() {
    static auto cp = Codepage::get("windows-1252");
    return *cp;
}

// Where reading a copy cut after `length` bytes must stop: inside the field
// the cut falls in, or at an array's count when the bytes left after its
// header cannot hold that many elements.
std::size_t expected_FailureOffset(const std::vector<lan_test::Segment>& segments, std::size_t length) {
    for (const auto& s : segments) {
        if (s.array_header) {
            if (length < s.start + 2) return s.start;
            if (length < s.start + 6) return s.start + 2;
            if (length < s.start + 10) return s.start + 6;
            if (length - (s.start + 10) < s.elements * s.min_element) return s.start + 2;
        } else if (length < s.start + s.size) {
            return s.start;
        }
    }
    ADD_FAILURE() << "cut at " << length << " is past the record";
    return 0;
}

// The scanner under decode, seen without building anything: it must stop
// at the same place with the same message.
struct NullVisitor final : lan::RecordVisitor {
    void header(std::string_view, double, std::string_view) override {}
    void begin_Array(lan::Array, std::size_t) override {}
    void entry(lan::Array, const lan::EntryView&) override {}
    void translation(const lan::TranslationView&) override {}
};

void set32(std::string& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

TEST(LanFormatCorruption, TruncationAtEveryLengthNamesTheField) {
    const auto image = lan_test::worked_Example_Image();
    for (std::size_t length = 0; length < image.bytes.size(); ++length) {
        SCOPED_TRACE(length);
        auto r = lan::decode(std::string_view(image.bytes).substr(0, length), cp1252());
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().category, qj::ErrorCategory::Truncated) << r.error().describe();
        ASSERT_TRUE(r.error().offset.has_value());
        EXPECT_EQ(*r.error().offset, expected_FailureOffset(image.segments, length)) << r.error().describe();
        NullVisitor nothing;
        auto scanned = lan::scan(std::string_view(image.bytes).substr(0, length), nothing);
        ASSERT_FALSE(scanned.ok());
        EXPECT_EQ(scanned.error().describe(), r.error().describe());
    }
}

TEST(LanFormatCorruption, DamagedHeadersAndLengths) {
    const std::string good = lan_test::worked_Example_Image().bytes;
    // Offsets in the worked example.
    const std::size_t indexes_at = 2 + 8 + 8 + 2 + 7;                         // 27
    const std::size_t index0_name = indexes_at + 10 + 4;                      // 41
    const std::size_t translations_at = indexes_at + 10 + 26 + 17 + 10 + 15;  // 105
    struct Case {
        const char* what;
        std::size_t at;
        std::vector<unsigned char> patch;  // replaces bytes at `at`
        qj::ErrorCategory category;
        std::size_t offset;
        const char* message;
    };
    const Case cases[] = {
        {"two dimensions",
         indexes_at,
         {2, 0},
         qj::ErrorCategory::Malformed,
         indexes_at,
         "indexes: expected 0 or 1 dimensions, found 2"},
        {"lower bound 1",
         indexes_at + 6,
         {1, 0, 0, 0},
         qj::ErrorCategory::Malformed,
         indexes_at + 6,
         "indexes: expected lower bound 0, found 1"},
        {"largest count",
         indexes_at + 2,
         {0xFF, 0xFF, 0xFF, 0x7F},
         qj::ErrorCategory::Truncated,
         indexes_at + 2,
         "indexes: 2147483647 elements need at least 17179869176 bytes, only 175 bytes left"},
        {"negative count",
         indexes_at + 2,
         {0, 0, 0, 0x80},
         qj::ErrorCategory::Malformed,
         indexes_at + 2,
         "indexes: element count -2147483648 is negative"},
        {"length flipped high",
         index0_name,
         {0x12, 0xFF},
         qj::ErrorCategory::Truncated,
         index0_name + 2,
         "indexes(0).Name: expected 65298 bytes of text, only 169 bytes left"},
        // One translation more than there is: the count still fits the bytes
        // left, so reading runs to the end of the file and stops there.
        {"count bumped",
         translations_at + 2,
         {3, 0, 0, 0},
         qj::ErrorCategory::Truncated,
         good.size(),
         "Translations(2).Language.iniID: expected a 4-byte Long, only 0 bytes left"},
    };
    ASSERT_EQ(good.size(), 212u);
    ASSERT_EQ(good.substr(translations_at, 6), std::string("\x01\x00\x02\x00\x00\x00", 6));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = good;
        for (std::size_t i = 0; i < c.patch.size(); ++i) bytes[c.at + i] = static_cast<char>(c.patch[i]);
        auto r = lan::decode(bytes, cp1252());
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().category, c.category);
        EXPECT_EQ(r.error().offset, c.offset);
        EXPECT_EQ(r.error().message, c.message);
    }
}

// A tiny file claiming the largest count is refused at once (under the
// sanitizers a huge allocation would abort the test).
TEST(LanFormatCorruption, HugeCountInTinyFileIsRefusedAtOnce) {
    for (std::size_t header = 0; header < 3; ++header) {
        lan_test::FileImage f;
        f.str("").hex("00 00 00 00 00 00 00 00").str("");
        for (std::size_t i = 0; i < header; ++i) f.hex("00 00");
        const std::size_t count_at = f.bytes.size() + 2;
        f.array(0, 8);
        set32(f.bytes, count_at, 0x7FFFFFFF);
        f.hex("00 00 00 00 00 00 00 00");
        auto r = lan::decode(f.bytes, cp1252());
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().category, qj::ErrorCategory::Truncated);
        EXPECT_EQ(r.error().offset, count_at);
    }
}

// Every single-byte damage either fails cleanly or gives a record that the
// writer reproduces.
TEST(LanFormatCorruption, SingleByteDamageNeverCrashes) {
    const std::string good = lan_test::worked_Example_Image().bytes;
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (unsigned char v : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            std::string bytes = good;
            bytes[at] = static_cast<char>(v);
            auto r = lan::decode(bytes, cp1252());
            if (!r.ok()) {
                EXPECT_TRUE(r.error().offset.has_value());
                EXPECT_LE(*r.error().offset, bytes.size());
                continue;
            }
            auto again = lan::encode(r.value(), cp1252());
            ASSERT_TRUE(again.ok()) << again.error().describe();
            auto back = lan::decode(again.value(), cp1252());
            ASSERT_TRUE(back.ok()) << at << ": " << back.error().describe();
            EXPECT_EQ(back.value(), r.value()) << "damage at " << at;
        }
    }
}

namespace {

// What a scan showed, in order; long texts by length and hash.
struct RecordingVisitor final : lan::RecordVisitor {
    std::string log;
    void header(std::string_view name, double, std::string_view version) override {
        log += "H" + std::string(name) + "|" + std::string(version) + ";";
    }
    void begin_Array(lan::Array which, std::size_t count) override {
        log += "A" + std::to_string(static_cast<int>(which)) + ":" + std::to_string(count) + ";";
    }
    void entry(lan::Array, const lan::EntryView& e) override {
        log += "E" + std::to_string(e.iniID) + std::string(e.Name) + ";";
    }
    void translation(const lan::TranslationView& t) override {
        log += "T" + std::to_string(t.Object.iniID) + std::string(t.Language.Name) +
               std::to_string(t.value.size()) + ":" + std::to_string(std::hash<std::string_view>{}(t.value)) +
               ";";
    }
};

// The bytes in uneven pieces, as reads of a file give them; `end` where the
// file stops giving bytes.
lan::ByteSource pieces_Of(std::string_view bytes, std::size_t end) {
    auto at = std::make_shared<std::size_t>(0);
    return [bytes, end, at](char* into, std::size_t n) -> qj::Result<std::size_t> {
        const std::size_t give = std::min({n, std::size_t{7777}, end - *at});
        std::memcpy(into, bytes.data() + *at, give);
        *at += give;
        return give;
    };
}

}  // namespace

// Read in pieces through a window of the file, texts of the greatest length
// crossing the window's edges: the same entries, and where the file is cut
// (or ends before the length it had), the same failure as the whole bytes.
TEST(LanFormatCorruption, ScanInPiecesMatchesTheWholeBytes) {
    ConfigurationFile db;
    const Languages en{1, "English", False}, de{2, "Deutsch", False};
    db.Languages = {en, de};
    for (int i = 1; i <= 120; ++i) {
        const indexes index{i, "P.F.Label" + std::to_string(i) + ".Caption", False};
        db.indexes.push_back(index);
        db.Translations.push_back({en, index, False, std::string(i % 3 == 0 ? 65535 : i * 7, 'a' + i % 26)});
        db.Translations.push_back({de, index, False, std::string(i % 5 == 0 ? 65535 : i, 'A' + i % 26)});
    }
    const std::string bytes = lan::encode(db, cp1252()).value();
    ASSERT_GT(bytes.size(), std::size_t{3} << 20);

    RecordingVisitor whole, in_pieces;
    ASSERT_TRUE(lan::scan(bytes, whole).ok());
    ASSERT_TRUE(lan::scan(pieces_Of(bytes, bytes.size()), bytes.size(), in_pieces).ok());
    EXPECT_TRUE(whole.log == in_pieces.log);

    for (const std::size_t cut : {std::size_t{5}, (std::size_t{1} << 20) - 3, (std::size_t{1} << 20) + 70000,
                                  (std::size_t{2} << 20) + 1, bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        NullVisitor nothing;
        const auto expected = lan::scan(std::string_view(bytes).substr(0, cut), nothing);
        ASSERT_FALSE(expected.ok());
        const auto cut_file = lan::scan(pieces_Of(bytes, cut), cut, nothing);
        const auto ended_early = lan::scan(pieces_Of(bytes, cut), bytes.size(), nothing);
        ASSERT_FALSE(cut_file.ok());
        ASSERT_FALSE(ended_early.ok());
        EXPECT_EQ(cut_file.error().describe(), expected.error().describe());
        EXPECT_EQ(ended_early.error().describe(), expected.error().describe());
    }
}
