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
Catalogue read_Po(const std::string& path);
std::string write_Xliff(const Catalogue& catalogue);
Catalogue read_Xliff(const std::string& path);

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
