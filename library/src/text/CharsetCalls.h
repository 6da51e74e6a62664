#pragma once
// The platform's character knowledge (Charset_posix.cpp, Charset_win.cpp):
// code page tables, letters, lower case and base letters. One
// implementation per platform (ICU and iconv, or the Windows
// national-language functions); Charset.cpp and everything else in the
// library build on these few answers.
#include <memory>
#include <string>

namespace QJ_Language::charset {

// The character each byte of a single-byte code page given by its canonical
// name ("WINDOWS-1252", "ISO-8859-1") stands for; `unassigned` marks the
// bytes the code page leaves without one (their `table` entry is then not
// read). False for an unknown or multi-byte code page.
bool read_Table(const std::string& canonical_name, char32_t (&table)[256], bool (&unassigned)[256]);

// The platform's conversion of a double-byte code page ("WINDOWS-932"),
// one character at a time: the code page's tables are built from it once.
class DoubleByteConverter {
public:
    virtual ~DoubleByteConverter() = default;
    // The one character `n` (1 or 2) bytes stand for; 0 when they stand for
    // none or for more than one.
    virtual char16_t decode(const char* in, int n) = 0;
    // The bytes the platform writes for `c`, without best-fit substitutes:
    // their count (1 or 2), or 0 when the code page lacks `c`.
    virtual int encode(char16_t c, char (&out)[2]) = 0;
};
// Null when the platform does not know the code page.
std::unique_ptr<DoubleByteConverter> open_DoubleByte(const std::string& canonical_name);

// The code page a process uses when nothing chose one.
std::string default_Name();

bool is_Letter(char32_t c);       // beyond ASCII
char32_t lower_Case(char32_t c);  // simple (one character) lower case
// The first character of the canonical decomposition ("é" -> "e"); c itself
// when it has none.
char32_t base_Letter(char32_t c);

}  // namespace QJ_Language::charset
