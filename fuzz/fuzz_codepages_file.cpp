// The side file of a language file's code pages from arbitrary bytes: a read
// either fails naming its line or gives entries that write and read back to
// the same entries and bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "QJ_Language/CodepagesFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto entries = QJ_Language::parse_CodepagesFile(bytes, "fuzz.lan.codepages");
    if (!entries) {
        if (!entries.error().line) std::abort();  // a refusal names its line
        return 0;
    }
    const std::string written = QJ_Language::format_CodepagesFile(entries.value());
    auto again = QJ_Language::parse_CodepagesFile(written, "again.lan.codepages");
    if (!again || again.value() != entries.value() || QJ_Language::format_CodepagesFile(again.value()) != written)
        std::abort();
    return 0;
}
