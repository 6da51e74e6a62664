// Records of the binary side files (.frx, .ctx, .pgx, .dox, .dsx). The files
// have no header; the form says where a record starts and the property says
// how it is laid out (docs/vb6-files.md, "Side files"). Every length is
// checked against what remains.
#include <cstdint>

#include "qj/ByteCursor.h"

#include "environment/vb6/forms/FormDesigner.h"

namespace QJ_Language_AddIn::vb6 {

namespace {

// The shared bounded cursor, with the side file's name for the failures.
class Cursor : public qj::ByteCursor {
public:
    Cursor(std::string_view bytes, std::uint64_t offset, const std::string& file)
        : qj::ByteCursor(bytes, offset), file_(file) {}

    qj::Failure fail(qj::ErrorCategory cat, std::uint64_t at, std::string message) const {
        qj::Failure f = qj::fail(cat, std::move(message));
        f.file = file_;
        f.offset = at;
        return f;
    }

    // The record must start inside the file.
    [[nodiscard]] std::optional<qj::Failure> check_Start() const {
        if (at_End())
            return fail(qj::ErrorCategory::Truncated, pos(),
                        "record offset past the end of the side file (size " + std::to_string(size()) + ")");
        return std::nullopt;
    }

private:
    const std::string& file_;
};

qj::Failure length_Past_End(const Cursor& c, std::uint64_t at, std::uint64_t length) {
    return c.fail(qj::ErrorCategory::Truncated, at,
                  "length " + std::to_string(length) + " runs past the end of the side file (" +
                      std::to_string(c.remaining()) + " bytes left)");
}

qj::Failure field_Past_End(const Cursor& c, std::uint64_t at, const char* what) {
    return c.fail(qj::ErrorCategory::Truncated, at, std::string("side file ends inside the ") + what);
}

}  // namespace

qj::Result<std::string> read_SideFileString(std::string_view side, std::uint64_t offset,
                                            const std::string& sideFileName) {
    Cursor c(side, offset, sideFileName);
    if (auto f = c.check_Start()) return *f;
    std::uint32_t n = 0;
    if (!c.u32(n)) return field_Past_End(c, offset, "4-byte length of a string record");
    std::string_view text;
    if (!c.take(n, text)) return length_Past_End(c, offset, n);
    return std::string(text);
}

qj::Result<std::string> read_SideFileText(std::string_view side, std::uint64_t offset,
                                          const std::string& sideFileName) {
    Cursor c(side, offset, sideFileName);
    if (auto f = c.check_Start()) return *f;
    std::uint32_t n = 0;
    (void)c.u8(n);
    if (n == 0xFF && !c.u16(n)) return field_Past_End(c, offset + 1, "2-byte length of a text record");
    std::string_view text;
    if (!c.take(n, text)) return length_Past_End(c, offset, n);
    return std::string(text);
}

qj::Result<std::vector<std::string>> read_SideFileList(std::string_view side, std::uint64_t offset,
                                                       const std::string& sideFileName) {
    Cursor c(side, offset, sideFileName);
    if (auto f = c.check_Start()) return *f;
    std::uint32_t count = 0, width = 0;
    if (!c.u16(count)) return field_Past_End(c, offset, "item count of a list record");
    std::vector<std::string> items;
    if (count == 0) return items;  // an empty list has no width word
    if (!c.u16(width)) return field_Past_End(c, c.pos(), "width word of a list record");
    // Each item needs at least its 2-byte length: no reserve beyond that.
    if (std::uint64_t{count} * 2 > c.remaining())
        return c.fail(qj::ErrorCategory::Truncated, offset,
                      "list of " + std::to_string(count) + " items runs past the end of the side file");
    items.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t at = c.pos();
        std::uint32_t n = 0;
        if (!c.u16(n)) return field_Past_End(c, at, "length of a list item");
        std::string_view text;
        if (!c.take(n, text)) return length_Past_End(c, at, n);
        items.emplace_back(text);
    }
    return items;
}

}  // namespace QJ_Language_AddIn::vb6
