#pragma once
// The file formats a catalogue travels in. PO: one entry per text, the index
// and parameter as the context ("17 Project1.Form1.Caption") and as the
// source reference ("#: Project1.Form1.Caption:17"), a text needing review
// marked fuzzy. XLIFF 1.2: one trans-unit per text, id the index and resname
// the parameter, with the same reference as a po-reference context group, so
// that an XLIFF made from our PO by other tools is read back too.
#include <stdexcept>
#include <string>
#include <string_view>

#include "qj_exchange/Catalogue.h"

namespace qj::exchange {

enum class Format { Po, Xliff };

// Raised for a file that cannot be read as the format, with what and where.
class ExchangeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ".po"/".pot" and ".xlf"/".xliff" (any letter case); throws ExchangeError otherwise.
[[nodiscard]] Format format_OfPath(std::string_view path);

// The file's bytes (UTF-8).
[[nodiscard]] std::string write_Catalogue(const Catalogue& catalogue, Format format);
// Reads a file written by write_Catalogue or by another tool; throws ExchangeError.
[[nodiscard]] Catalogue read_Catalogue(const std::string& path, Format format);

}  // namespace qj::exchange
