#include "environment/vb6/VbFileRead.h"

#include "environment/Errors.h"
#include "qj/FileIO.h"

namespace QJ_Language_AddIn::vb6 {

void raise_Failure(long number, const qj::Failure& failure) {
    raise_Error(number, failure.describe());
}

qj::Result<std::string> read_VbFile(const std::filesystem::path& path, std::uint64_t limit) {
    auto refuse = [&](std::string why) {
        qj::Failure f = qj::fail(qj::ErrorCategory::Io, std::move(why));
        f.file = path.string();
        return f;
    };
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec) return refuse("cannot open: " + ec.message());
    if (!std::filesystem::is_regular_file(status)) return refuse("not a regular file");
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > limit)
        return refuse("file of " + std::to_string(size) + " bytes is larger than the limit of " +
                      std::to_string(limit) + " bytes for this kind of file");
    auto bytes = qj::read_File(path.string());
    if (bytes && bytes->size() > limit)
        return refuse("file is larger than the limit of " + std::to_string(limit) +
                      " bytes for this kind of file");
    return bytes;
}

}  // namespace QJ_Language_AddIn::vb6
