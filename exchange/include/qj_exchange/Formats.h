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

// The largest exchange file read, in either format: far beyond any
// application's texts (a language file holds 1 GiB at most).
inline constexpr std::uint64_t kMaxExchangeBytes = std::uint64_t{1} << 30;

// ".po"/".pot" and ".xlf"/".xliff" (any letter case); throws ExchangeError otherwise.
[[nodiscard]] Format format_OfPath(std::string_view path);

// The file's bytes (UTF-8). A text the format cannot carry (a character XML
// cannot hold; bytes that were no character in their code page, which
// neither format can hold) refuses the export, naming every such text.
[[nodiscard]] std::string write_Catalogue(const Catalogue& catalogue, Format format);
// Reads a file written by write_Catalogue or by another tool, or a pipe
// handed to the process (standard input), at most kMaxExchangeBytes; throws
// ExchangeError.
[[nodiscard]] Catalogue read_Catalogue(const std::string& path, Format format);
// The same for bytes already read; `name` is what messages call them.
[[nodiscard]] Catalogue parse_Catalogue(std::string_view bytes, const std::string& name, Format format);

}  // namespace qj::exchange
