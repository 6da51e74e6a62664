#pragma once
// The codecs behind write_Catalogue/read_Catalogue, one file each.
#include <stdexcept>
#include <string>
#include <string_view>

#include "qj_exchange/Catalogue.h"

namespace qj::exchange {

// Raised inside a codec for a catalogue it cannot write or a file it cannot
// read, with what and where; write_Catalogue and read_Catalogue hand it on
// as their failure.
class ExchangeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string write_Po(const Catalogue& catalogue);
Catalogue read_Po(std::string_view bytes, const std::string& name);
std::string write_Xliff(const Catalogue& catalogue);
Catalogue read_Xliff(std::string_view bytes, const std::string& name);

// Refuses (ExchangeError naming each text) a catalogue holding a text that
// `can_Carry` refuses: it answers what is wrong with one character, or null.
using CharacterCheck = const char* (*)(char32_t c);
void check_Carried(const Catalogue& catalogue, const char* format, CharacterCheck can_Carry);
// What neither format carries: the stand-in of a byte that was no character
// in its double-byte code page (a lone UTF-16 surrogate), and NUL.
const char* not_Unicode(char32_t c);

// A reference's file part escaped as URL queries escape text (blank as "+",
// "#" as "%23"), as other tools write and read references; and back.
std::string escape_Reference(std::string_view text);
std::string unescape_Reference(std::string_view text);
// "PARAMETER:INDEX" (split at the last colon) into the entry; false when it is not one.
bool read_Reference(std::string_view reference, Entry& entry);
// An index number alone (no parameter to check); false when `text` is not one.
bool read_Index(std::string_view text, Entry& entry);

// A BCP 47 tag for a language name as language files write them ("English"
// -> "en"), for the formats' language fields; "x-" and the name's letters
// for a name the table lacks.
std::string language_Tag(std::string_view name);

// "17 Project1.Form1.Caption": the entry's context in both formats.
std::string context_Of(const Entry& entry);
// Reads a context back into the entry's index and parameter; false when the
// text is not one.
bool read_Context(std::string_view context, Entry& entry);

}  // namespace qj::exchange
