#pragma once
// The Windows code page at the file boundary. In memory all text is UTF-8;
// files (language files, profile files, VB6 sources) hold text in a Windows
// code page: a single-byte one, or one of the double-byte code pages of
// East Asia (932, 936, 949, 950), where a lead byte and the trail byte after
// it make one character. Decoding is total, and encoding the text again
// gives the same characters and the same bytes (a byte no character stands
// for decodes to a private character that encodes back to it), except for
// the few characters 932 has two encodings of: those are written as Windows
// writes them. A character the code page lacks is reported by
// encode_Checked; the plain encoders write "?".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include "QJ_Language/Export.h"

namespace QJ_Language {

class QJ_LANGUAGE_EXPORT Codepage {
public:
    // name: "windows-1252", "cp1251", "1250", ... Throws Error for a name that
    // is not a known single-byte code page.
    static std::shared_ptr<const Codepage> get(std::string_view name);
    // The same page, or null for a name get() refuses. A page lives as long
    // as the process, so the pointer may be kept.
    static const Codepage* find(std::string_view name) noexcept;

    // The process default: QJ_CODEPAGE from the environment, else windows-1252,
    // unless set_Default chose another.
    static std::shared_ptr<const Codepage> current();
    static void set_Default(std::string_view name);  // throws Error on an unknown name

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] bool is_DoubleByte() const { return double_ != nullptr; }
    // A byte that starts a two-byte character (never so in a single-byte code page).
    [[nodiscard]] bool is_LeadByte(unsigned char byte) const { return lead_[byte]; }

    [[nodiscard]] std::string decode(std::string_view bytes) const;  // code page -> UTF-8
    [[nodiscard]] std::string encode(std::string_view utf8) const;   // UTF-8 -> code page
    // Appends instead of returning, for hot loops (the file readers and
    // writers): runs of ASCII are copied whole, other characters looked up.
    void decode_Append(std::string_view bytes, std::string& out) const;
    void encode_Append(std::string_view utf8, std::string& out) const;
    // The same bytes, and the characters the code page lacks (each once, in
    // order of first sight, as UTF-8) appended to `missing`; true when there
    // were none.
    bool encode_Checked(std::string_view utf8, std::string& out, std::string& missing) const;
    [[nodiscard]] bool can_Encode(std::string_view utf8) const;

    // The character of one byte on its own (a lead byte gives its private
    // stand-in: a lead byte alone is no character).
    [[nodiscard]] char32_t to_Unicode(unsigned char byte) const { return to_unicode_[byte]; }
    // The byte for a character, or '?' when the code page lacks it or needs
    // two bytes for it.
    [[nodiscard]] unsigned char from_Unicode(char32_t c) const;

    // The tables of a double-byte code page: the character of each lead/trail
    // pair and the bytes of each character of the Basic Multilingual Plane.
    struct DoubleByte {
        std::unique_ptr<char16_t[]> pairs;       // [lead << 8 | trail], 0 = no character
        std::unique_ptr<std::uint16_t[]> bytes;  // [character], lead << 8 | trail, or one byte; 0 = none
    };

    Codepage(std::string name, const char32_t (&table)[256]);
    Codepage(std::string name, const char32_t (&singles)[256], const bool (&leads)[256], DoubleByte tables);

private:
    [[nodiscard]] unsigned char search_Byte(char32_t c) const;
    // One character onto `out`; false when the code page lacks it ("?" written).
    bool encode_Char(char32_t c, std::string& out) const;
    void decode_DoubleByte(std::string_view in, std::string& out) const;
    template <class OnMissing>
    void encode_Into(std::string_view utf8, std::string& out, OnMissing&& on_missing) const;

    std::string name_;
    char32_t to_unicode_[256];
    bool ascii_identity_ = true;  // bytes 0..127 map to U+0000..U+007F
    // Sorted (code point, byte) pairs for the characters 128 and up.
    std::unique_ptr<std::pair<char32_t, unsigned char>[]> reverse_;
    std::size_t reverse_size_ = 0;
    // The UTF-8 of every byte, and the byte of every character U+0080..U+07FF
    // (where nearly all letters of these code pages lie): lookups, not searches.
    struct Utf8Char {
        unsigned char size = 0;
        char bytes[4] = {};
    };
    Utf8Char utf8_[256];
    unsigned char two_byte_[0x800 - 0x80] = {};
    bool lead_[256] = {};
    std::unique_ptr<const DoubleByte> double_;
};

// Character-level helpers with the meaning of the VB6 string functions:
// lengths count characters, trim removes blanks (32) only, lower-casing covers
// the letters of the current code page.
QJ_LANGUAGE_EXPORT std::size_t utf8_Length(std::string_view s);
QJ_LANGUAGE_EXPORT std::string trim_Blanks(std::string_view s);
QJ_LANGUAGE_EXPORT std::string lower_Case(std::string_view s);
// The character of UTF-8 text at s[i] (i advanced past it); a malformed byte
// reads as U+FFFD.
QJ_LANGUAGE_EXPORT char32_t next_Character(std::string_view s, std::size_t& i);
// A letter of any script (Unicode's alphabetic property), so that a
// windows-1251 text counts as much as a Latin one.
QJ_LANGUAGE_EXPORT bool is_Letter(char32_t c);

}  // namespace QJ_Language
