// The ".lan" record layout: the worked example byte for byte, the array and
// string encodings, code page conversion at the boundary and the size limit.
#include <gtest/gtest.h>

#include "LanExample.h"
#include "lan/LanFormat.h"

using namespace QJ_Language;
using lan_test::FileImage;

namespace {

const Codepage& cp1252() {
    static auto cp = Codepage::get("windows-1252");
    return *cp;
}

// The old writing of a character the code page lacks, as "?".
CodepageChoice lossy(const Codepage& cp) {
    CodepageChoice c(cp);
    c.lossy = true;
    return c;
}

ConfigurationFile decoded(std::string_view bytes, const CodepageChoice& cp = cp1252()) {
    auto r = lan::decode(bytes, cp);
    EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().describe());
    return r.ok() ? std::move(r).value() : ConfigurationFile{};
}

std::string encoded(const ConfigurationFile& db, const CodepageChoice& cp = cp1252()) {
    auto r = lan::encode(db, cp);
    EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().describe());
    return r.ok() ? std::move(r).value() : std::string{};
}

}  // namespace

TEST(LanFormat, WorkedExampleWritesAndReadsBackByteForByte) {
    const std::string expected = lan_test::worked_Example_Image().bytes;
    const ConfigurationFile db = lan_test::worked_Example_Record();
    EXPECT_EQ(encoded(db), expected);
    std::size_t used = 0;
    auto back = lan::decode(expected, cp1252(), &used);
    ASSERT_TRUE(back.ok()) << back.error().describe();
    EXPECT_EQ(back.value(), db);
    EXPECT_EQ(used, expected.size());
}

TEST(LanFormat, UndimensionedArraysAreThreeZeroCounts) {
    ConfigurationFile db;
    const std::string bytes =
        FileImage{}.str("").hex("00 00 00 00 00 00 00 00").str("").hex("00 00 00 00 00 00").bytes;
    EXPECT_EQ(encoded(db), bytes);
    EXPECT_EQ(decoded(bytes), db);

    // Only the translations dimensioned: the other two stay undimensioned.
    db.LanguageFileName = "x.lan";
    db.Translations = {{{}, {}, False, ""}};
    const auto back = decoded(encoded(db));
    EXPECT_TRUE(back.indexes.empty());
    EXPECT_TRUE(back.Languages.empty());
    EXPECT_EQ(back, db);
}

TEST(LanFormat, EmptyStringIsTwoZeroBytes) {
    ConfigurationFile db;
    db.indexes = {{7, "", False}};
    FileImage f;
    f.str("").hex("00 00 00 00 00 00 00 00").str("");
    f.array(1, 8).hex("07 00 00 00").hex("00 00").hex("00 00");
    f.hex("00 00").hex("00 00");
    EXPECT_EQ(encoded(db), f.bytes);
    EXPECT_EQ(decoded(f.bytes), db);
}

// Flags belong to the clients: True is FF FF, and any other value the file
// holds comes back unchanged.
TEST(LanFormat, FlagsKeepTheirSixteenBits) {
    ConfigurationFile db = lan_test::worked_Example_Record();
    db.indexes[0].modified = True;
    db.Languages[0].modified = 1;
    db.Translations[1].modified = 0x1234;
    db.Translations[1].Object.modified = True;
    const std::string bytes = encoded(db);
    EXPECT_NE(bytes.find(std::string("\x01\x00\x00\x00\x12\x00Proj.Form1.Caption\xFF\xFF", 26)),
              std::string::npos);
    EXPECT_EQ(decoded(bytes), db);
}

TEST(LanFormat, TextIsConvertedAtTheFileBoundary) {
    struct Case {
        const char* codepage;
        std::string memory;     // UTF-8
        std::string file;       // code page bytes
        std::string read_back;  // UTF-8 after a load
    };
    const Case cases[] = {
        {"windows-1252", "Größe €5",
         "Gr\xF6\xDF"
         "e \x80"
         "5",
         "Größe €5"},
        // Asked to be lossy, characters the code page lacks become "?" (a
        // character beyond 16 bits is two UTF-16 units, so two "?").
        {"windows-1252", "Ā✓😀",
         "???"
         "?",
         "????"},
        {"windows-1252", "\xC2\x81", "\x81", "\xC2\x81"},  // unassigned byte survives
        {"windows-1251", "Привет", "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codepage + std::string(" ") + c.memory);
        const auto cp = Codepage::get(c.codepage);
        ConfigurationFile db;
        db.Translations = {{{1, c.memory, False}, {1, "p", False}, False, c.memory}};
        FileImage f;
        f.str("").hex("00 00 00 00 00 00 00 00").str("").hex("00 00 00 00");
        f.array(1, 20).hex("01 00 00 00").str(c.file).hex("00 00");
        f.hex("01 00 00 00").str("p").hex("00 00").hex("00 00").str(c.file);
        EXPECT_EQ(encoded(db, lossy(*cp)), f.bytes);
        const auto back = decoded(f.bytes, *cp);
        ASSERT_EQ(back.Translations.size(), 1u);
        EXPECT_EQ(back.Translations[0].value, c.read_back);
        EXPECT_EQ(back.Translations[0].Language.Name, c.read_back);
    }
}

// The limit applies to the converted bytes: nothing is ever cut.
TEST(LanFormat, StringLongerThan65535BytesIsRefused) {
    struct Case {
        std::string value;
        bool fits;
    };
    std::string e_acute;
    for (int i = 0; i < 40000; ++i) e_acute += "é";  // 80000 bytes in memory, 40000 on disk
    std::string checks;
    for (int i = 0; i < 30000; ++i) checks += "✓";  // 90000 in memory, 30000 "?" on disk
    const Case cases[] = {
        {std::string(65535, 'a'), true},
        {std::string(65536, 'a'), false},
        {e_acute, true},
        {checks + checks + checks, false},
    };
    for (const auto& c : cases) {
        ConfigurationFile db = lan_test::worked_Example_Record();
        db.Translations[1].value = c.value;
        auto r = lan::encode(db, cp1252());
        EXPECT_EQ(r.ok(), c.fits) << c.value.size();
        if (r.ok()) {
            EXPECT_EQ(decoded(r.value()).Translations[1].value.size(), c.value.size());
        } else {
            EXPECT_EQ(r.error().category, qj::ErrorCategory::TooLarge);
            // Which text, in the user's terms, not the record's field.
            const auto& t = db.Translations[1];
            EXPECT_EQ(r.error().message.rfind("The text of ID " + std::to_string(t.Object.iniID) + " (" +
                                                  t.Object.Name + ") in " + t.Language.Name + " is ",
                                              0),
                      0u)
                << r.error().message;
            EXPECT_EQ(r.error().message.find("Translations("), std::string::npos) << r.error().message;
        }
    }
    ConfigurationFile db;
    db.LanguageFileName = std::string(70000, 'x');
    auto r = lan::encode(db, cp1252());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().category, qj::ErrorCategory::TooLarge);
    EXPECT_NE(r.error().message.find("LanguageFileName"), std::string::npos);
}

// Writers that replaced a file in place could leave the tail of a longer
// previous file behind; the record ends where its last array ends.
TEST(LanFormat, BytesAfterTheRecordAreIgnored) {
    const std::string example = lan_test::worked_Example_Image().bytes;
    std::size_t used = 0;
    auto r = lan::decode(example + "tail of an older, longer file", cp1252(), &used);
    ASSERT_TRUE(r.ok()) << r.error().describe();
    EXPECT_EQ(r.value(), lan_test::worked_Example_Record());
    EXPECT_EQ(used, example.size());
}

// The writer converts text itself for speed; it must give exactly the bytes
// of the code page conversion, for every two-byte character and for
// malformed, surrogate and supplementary input.
TEST(LanFormat, WriterConvertsAsTheCodePageDoes) {
    std::string all_two_byte;
    for (char32_t c = 0x80; c < 0x800; ++c) {
        all_two_byte += static_cast<char>(0xC0 | (c >> 6));
        all_two_byte += static_cast<char>(0x80 | (c & 0x3F));
    }
    const std::string texts[] = {
        all_two_byte,          "plain then € and ‚ and 中", "\xED\xA0\x80 lone surrogate",
        "\xFF\xFE\xC3 broken", "😀 beyond 16 bits",          "\xEF\x9F\xB7 private use"};
    for (const char* name :
         {"windows-1250", "windows-1251", "windows-1252", "windows-1253", "windows-1255"}) {
        const auto cp = Codepage::get(name);
        for (const auto& text : texts) {
            ConfigurationFile db;
            db.LanguageFileName = text;
            const std::string bytes = encoded(db, lossy(*cp));
            const std::string expected = cp->encode(text);
            ASSERT_GE(bytes.size(), 2 + expected.size());
            EXPECT_EQ(bytes.substr(2, expected.size()), expected) << name;
            EXPECT_EQ(static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8),
                      static_cast<int>(expected.size()));
            EXPECT_EQ(decoded(bytes, *cp).LanguageFileName, cp->decode(expected)) << name;
        }
    }
}
