#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "QJ_Language/Codepage.h"
#include "QJ_Language/Error.h"
#include "text/Utf8.h"

using QJ_Language::Codepage;

namespace {

std::string from_Hex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

std::string to_Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// UTF-16LE code units -> UTF-8; a lone surrogate is written as its three-byte
// form, which the encoder treats as one character it cannot map.
std::string utf16_To_Utf8(const std::string& le) {
    std::string out;
    for (std::size_t i = 0; i + 1 < le.size(); i += 2) {
        char32_t u = static_cast<unsigned char>(le[i]) | (static_cast<unsigned char>(le[i + 1]) << 8);
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < le.size()) {
            char32_t lo =
                static_cast<unsigned char>(le[i + 2]) | (static_cast<unsigned char>(le[i + 3]) << 8);
            if (lo >= 0xDC00 && lo < 0xE000) {
                u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
                i += 2;
            }
        }
        QJ_Language::put_Utf8(u, out);
    }
    return out;
}

std::string utf8_To_Utf16(const std::string& s) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t c = QJ_Language::next_CodePoint(s, i);
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>((c >> 8) & 0xFF);
    }
    return out;
}

}  // namespace

// Every row of the reference conversion table, except where the reference
// substitutes a best-fit letter for a character outside the code page: there
// the file format says "?".
TEST(Codepage, AgreesWithReferenceTable) {
    const std::filesystem::path file = std::filesystem::path(QJ_SHARED_DIR) / "oracle/codepage/cases.tsv";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "reference data not found: " << file;
    auto cp = Codepage::get("windows-1252");
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);  // header
    int rows = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string dir, input, output, used_default, ret, note;
        std::getline(fields, dir, '\t');
        std::getline(fields, input, '\t');
        std::getline(fields, output, '\t');
        std::getline(fields, used_default, '\t');
        std::getline(fields, ret, '\t');
        std::getline(fields, note, '\t');
        ++rows;
        if (dir == "a2w") {
            EXPECT_EQ(to_Hex(utf8_To_Utf16(cp->decode(from_Hex(input)))), output) << note;
        } else {
            // One byte per UTF-16 unit. Where the reference wrote a best-fit
            // letter for a character the code page lacks, we write "?".
            const std::string units = from_Hex(input);
            std::string want = from_Hex(output);
            ASSERT_EQ(want.size() * 2, units.size()) << note;
            for (std::size_t k = 0; k < want.size(); ++k) {
                const std::string unit = utf16_To_Utf8(units.substr(2 * k, 2));
                if (want[k] != '?' && cp->decode(want.substr(k, 1)) != unit) want[k] = '?';
            }
            EXPECT_EQ(to_Hex(cp->encode(utf16_To_Utf8(units))), to_Hex(want)) << note;
        }
    }
    EXPECT_GT(rows, 50);
}

TEST(Codepage, EveryByteRoundTripsInEveryWindowsCodepage) {
    for (const char* name : {"windows-1250", "windows-1251", "windows-1252", "windows-1253", "windows-1254",
                             "windows-1255", "windows-1256", "windows-1257", "windows-1258"}) {
        auto cp = Codepage::get(name);
        std::string all;
        for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
        EXPECT_EQ(cp->encode(cp->decode(all)), all) << name;
    }
}

TEST(Codepage, NamesAndErrors) {
    EXPECT_EQ(Codepage::get("1251")->name(), "windows-1251");
    EXPECT_EQ(Codepage::get("cp1251").get(), Codepage::get("Windows-1251").get());
    EXPECT_THROW(Codepage::get("no-such-page"), QJ_Language::Error);
    EXPECT_THROW(Codepage::get("UTF-8"), QJ_Language::Error);
}

TEST(Codepage, VbStringHelpers) {
    EXPECT_EQ(QJ_Language::trim_Blanks("  a b \t "), "a b \t");
    EXPECT_EQ(QJ_Language::lower_Case("MsgBox \xC3\x89T\xC3\x89 \xD0\x96"),
              "msgbox \xC3\xA9t\xC3\xA9 \xD0\xB6");
    EXPECT_EQ(QJ_Language::utf8_Length("\xC3\xA9t\xC3\xA9"), 3u);
}

// Each double-byte code page with trail bytes that equal '\' (0x5C), '|'
// (0x7C) or a letter: the pair is one character, never the ASCII byte.
TEST(Codepage, DoubleByteRoundTrips) {
    struct Case {
        const char* page;
        const char* text;  // UTF-8
        const char* hex;   // the bytes in the code page
        std::size_t characters;
    };
    const Case cases[] = {
        {"windows-932", "ソ表示\\|ポ", "835C955C8EA65C7C837C", 6},
        {"shift_jis", "ｱｲ", "B1B2", 2},  // half-width katakana: single bytes
        {"windows-936", "乗俓 \\ 亅", "815C825C205C20817C", 6},
        {"windows-949", "갂 한국어", "814120C7D1B1B9BEEE", 5},
        {"windows-950", "功能|四", "A55CAFE07CA57C", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        auto cp = Codepage::get(c.page);
        EXPECT_TRUE(cp->is_DoubleByte());
        EXPECT_EQ(to_Hex(cp->encode(c.text)), c.hex);
        const std::string decoded = cp->decode(from_Hex(c.hex));
        EXPECT_EQ(decoded, c.text);
        EXPECT_EQ(QJ_Language::utf8_Length(decoded), c.characters);
    }
    EXPECT_FALSE(Codepage::get("windows-1252")->is_DoubleByte());
    EXPECT_EQ(Codepage::get("SJIS").get(), Codepage::get("cp932").get());
}

// Whatever the bytes (a lead byte alone, at the end or before a byte that
// is no trail, bytes no character stands for), they come back unchanged;
// every pair keeps its character (932 has a few characters with two
// encodings, written back as Windows writes them).
TEST(Codepage, DoubleByteKeepsEveryByteSequence) {
    for (const char* name : {"windows-932", "windows-936", "windows-949", "windows-950"}) {
        SCOPED_TRACE(name);
        auto cp = Codepage::get(name);
        std::string all;
        for (int b = 0; b < 256; ++b) {
            all += static_cast<char>(b);
            all += b % 2 ? ' ' : '\x7F';
        }
        all += '\x81';
        EXPECT_EQ(to_Hex(cp->encode(cp->decode(all))), to_Hex(all));
        for (int lead = 0x81; lead < 256; ++lead) {
            if (!cp->is_LeadByte(static_cast<unsigned char>(lead))) continue;
            for (int trail = 0x40; trail < 256; ++trail) {
                const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
                const std::string text = cp->decode(pair);
                ASSERT_EQ(cp->decode(cp->encode(text)), text) << to_Hex(pair);
            }
        }
    }
}

// A character the code page lacks is reported, each once; the plain encoder
// keeps writing "?" for the callers that ask for it.
TEST(Codepage, ReportsCharactersItCannotHold) {
    struct Case {
        const char* page;
        const char* text;
        const char* missing;
    };
    const Case cases[] = {
        {"windows-1252", "Счёт Сч", "Счёт"},
        {"windows-1252", "a?b", ""},
        {"windows-1252", "x\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"windows-1251", "Счёт", ""},
        {"windows-1255", "שלום עברית", ""},  // a converter that holds letters back for marks
        {"windows-1256", "العربية", ""},
        {"windows-932", "日本語 Ωé", "é"},
        {"windows-949", "한국어 ソ", ""},
        {"windows-949", "乗", "乗"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.text);
        auto cp = Codepage::get(c.page);
        std::string bytes, missing;
        EXPECT_EQ(cp->encode_Checked(c.text, bytes, missing), *c.missing == '\0');
        EXPECT_EQ(missing, c.missing);
        EXPECT_EQ(cp->can_Encode(c.text), *c.missing == '\0');
        EXPECT_EQ(bytes, cp->encode(c.text));
    }
}
