#pragma once
// Every file of a VB6 project is read here, through the one whole-file
// reader: regular files only, each kind with a size limit far above what the
// IDE writes, so that a device, a pipe or a runaway file is refused with the
// reason instead of hanging the reader or filling memory (docs/vb6-files.md,
// "Limits").
#include <cstdint>
#include <filesystem>
#include <string>

#include "qj/Result.h"

namespace QJ_Language_AddIn::vb6 {

inline constexpr std::uint64_t kMaxProjectFileBytes = 16ull << 20;  // .vbp, .vbg
inline constexpr std::uint64_t kMaxSourceFileBytes = 64ull << 20;   // .frm, .bas, .cls, ...
inline constexpr std::uint64_t kMaxSideFileBytes = 256ull << 20;    // .frx, .ctx, ... (pictures)
inline constexpr std::uint64_t kMaxCopiedFileBytes = 1ull << 30;    // .res and related documents

// Raises what a read or a write refused, as QJ_Language::Error `number`.
[[noreturn]] void raise_Failure(long number, const qj::Failure& failure);

qj::Result<std::string> read_VbFile(const std::filesystem::path& path, std::uint64_t limit);

// A project or group file; UTF-16 text or any NUL byte is refused.
qj::Result<std::string> read_ProjectFile(const std::filesystem::path& path);
inline qj::Result<std::string> read_SourceFile(const std::filesystem::path& path) {
    return read_VbFile(path, kMaxSourceFileBytes);
}
inline qj::Result<std::string> read_SideFile(const std::filesystem::path& path) {
    return read_VbFile(path, kMaxSideFileBytes);
}

}  // namespace QJ_Language_AddIn::vb6
