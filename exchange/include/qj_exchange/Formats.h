#pragma once
// The file formats a catalogue travels in. PO: one entry per text, the index
// and parameter as the context ("17 Project1.Form1.Caption") and as the
// source reference ("#: Project1.Form1.Caption:17", the parameter escaped as
// URLs escape a query, so that a name with "#", "+" or a blank survives the
// tools that split and escape references), a text needing review marked
// fuzzy. XLIFF 1.2: one trans-unit per text, id the index and resname the
// parameter, a confirmed translation approved, with the same reference as a
// po-reference context group, so that an XLIFF made from our PO by other
// tools, and a PO made from that, are read back too.
#include <cstdint>
#include <string>
#include <string_view>

#include "QJ_Language/Failure.h"
#include "qj_exchange/Catalogue.h"

namespace qj::exchange {

enum class Format { Po, Xliff };

// ".po"/".pot" and ".xlf"/".xliff" (any letter case); a Usage failure otherwise.
[[nodiscard]] QJ_Language::Result<Format> format_OfPath(std::string_view path);

// The largest exchange file read, in either format: far beyond any
// application's texts (a language file holds 1 GiB at most).
inline constexpr std::uint64_t kMaxExchangeBytes = std::uint64_t{1} << 30;

// The file's bytes (UTF-8), or why the catalogue cannot be written in the
// format: a text the format cannot carry (a character XML cannot hold; bytes
// that were no character in their code page, which neither format can
// hold), every such text named; no room for the file in memory.
[[nodiscard]] QJ_Language::Result<std::string> write_Catalogue(const Catalogue& catalogue, Format format);
// Reads a file written by write_Catalogue or by another tool, or a pipe
// handed to the process (standard input), at most kMaxExchangeBytes; a file
// that cannot be read as the format fails with what and where.
[[nodiscard]] QJ_Language::Result<Catalogue> read_Catalogue(const std::string& path, Format format);
// The same for bytes already read; `name` is what messages call them.
[[nodiscard]] QJ_Language::Result<Catalogue> parse_Catalogue(std::string_view bytes, const std::string& name,
                                                             Format format);

}  // namespace qj::exchange
