#include "environment/vb6/VbFileRead.h"

#include "environment/Errors.h"
#include "qj/FileIO.h"
#include "qj/PathText.h"

namespace QJ_Language_AddIn::vb6 {

qj::Result<std::string> read_ProjectFile(const std::filesystem::path& path) {
    auto bytes = read_VbFile(path, kMaxProjectFileBytes);
    if (!bytes) return bytes;
    // The IDE writes project files as 8-bit text; UTF-16 (with or without
    // its byte order mark) would otherwise read as a project without members.
    const std::string_view b = *bytes;
    const bool utf16 = b.starts_with("\xFF\xFE") || b.starts_with("\xFE\xFF");
    const std::size_t nul = b.find('\0');
    if (utf16 || nul != std::string_view::npos) {
        qj::Failure f =
            qj::fail(qj::ErrorCategory::Malformed,
                     utf16 ? "UTF-16 text: a VB6 project file is 8-bit text in the project's code page"
                           : "not a VB6 project file (NUL byte at offset " + std::to_string(nul) + ")");
        f.file = qj::text_Of(path);
        return f;
    }
    return bytes;
}

void raise_Failure(long number, const qj::Failure& failure) {
    raise_Error(number, failure.describe());
}

qj::Result<std::string> read_VbFile(const std::filesystem::path& path, std::uint64_t limit) {
    return qj::read_File(qj::text_Of(path), limit);
}

}  // namespace QJ_Language_AddIn::vb6
