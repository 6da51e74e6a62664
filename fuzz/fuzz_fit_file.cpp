// The side file of control rooms from arbitrary bytes: a read either fails
// with a line or gives a table that writes and reads back to the same bytes;
// every room read is checked against a text from the input, which must give
// a verdict whatever the sizes and scale (no division by zero, no endless
// wrap), and the forms of the first rows are laid out whatever their
// places and containers (containers holding each other, names not there).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "qj_review/FitFile.h"
#include "qj_review/FormLayout.h"
#include "qj_review/TableMeasurer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto table = qj::review::parse_FitFile(bytes, "fuzz.lan.fit");
    if (!table) {
        if (!table.error().line) std::abort();  // a refusal names its line
        return 0;
    }
    const std::string written = qj::review::format_FitFile(table.value());
    auto again = qj::review::parse_FitFile(written, "again.lan.fit");
    if (!again || qj::review::format_FitFile(again.value()) != written) std::abort();
    qj::review::TableMeasurer measurer;
    const std::string_view text = bytes.substr(0, 200);
    for (const auto& [key, entry] : table.value().entries())
        (void)qj::review::check_Fit(entry.room, qj::review::property_OfParameter(entry.parameter), text, measurer);
    int forms = 0;
    for (const auto& [key, entry] : table.value().entries()) {
        if (++forms > 4) break;
        for (const auto& c : qj::review::lay_OutForm(table.value(), entry.parameter).controls)
            if (!(c.x == c.x && c.y == c.y) || c.depth < 0) std::abort();  // every place a number
    }
    return 0;
}
