#pragma once
// The file formats a catalogue travels in. PO: one entry per text, the index
// and parameter as the context ("17 Project1.Form1.Caption") and as the
// source reference ("#: Project1.Form1.Caption:17"), a text needing review
// marked fuzzy. XLIFF 1.2: one trans-unit per text, id the index and resname
// the parameter, with the same reference as a po-reference context group, so
// that an XLIFF made from our PO by other tools is read back too.
#include <string>
#include <string_view>

#include "QJ_Language/Failure.h"
#include "qj_exchange/Catalogue.h"

namespace qj::exchange {

enum class Format { Po, Xliff };

// ".po"/".pot" and ".xlf"/".xliff" (any letter case); a Usage failure otherwise.
[[nodiscard]] QJ_Language::Result<Format> format_OfPath(std::string_view path);

// The file's bytes (UTF-8), or why the catalogue cannot be written in the
// format (a text XML cannot hold, no room for the temporary file).
[[nodiscard]] QJ_Language::Result<std::string> write_Catalogue(const Catalogue& catalogue, Format format);
// Reads a file written by write_Catalogue or by another tool; a file that
// cannot be read as the format fails with what and where.
[[nodiscard]] QJ_Language::Result<Catalogue> read_Catalogue(const std::string& path, Format format);

}  // namespace qj::exchange
