// PO and XLIFF files from arbitrary bytes: the first byte chooses the format,
// the rest is the file. A file is read or refused with a failure; what was
// read is applied to a small language file, which must keep every index it
// had.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "QJ_Language/Database.h"
#include "qj_exchange/Catalogue.h"
#include "qj_exchange/Formats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto format = (data[0] & 1) ? qj::exchange::Format::Xliff : qj::exchange::Format::Po;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto read = qj::exchange::parse_Catalogue(bytes, "fuzz", format);
    if (!read) return 0;
    QJ_Language::Database db;
    db.set_LanguageFileName("fuzz.lan");
    db.set_Language("English");
    db.set_Language("German");
    db.append_Info("P", "F", "", "Caption", "Yes", "English");
    (void)qj::exchange::apply_Catalogue(db, read.value(), "German");
    if (db.record().indexes.size() != 1) std::abort();
    return 0;
}
