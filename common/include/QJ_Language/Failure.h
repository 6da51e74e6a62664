#pragma once
// The one shape of a failure, inside the library and at its public edge: a
// value, or a Failure that says what went wrong (its category), why (the
// message) and where (file, byte offset or line/column). Callers keep the
// whole failure as long as they can; the older contracts (a bool and a
// last_Error() string, an Error with a number) are made from it by
// describe() and error_Number() (to_Error in Error.h), never by a second
// spelling of the same text.
//
// Header only: the type is shared with the helpers compiled into every
// program, and holds nothing a shared library would have to export.
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "QJ_Language/ErrorNumbers.h"

namespace QJ_Language {

enum class Category {
    Io,          // the file could not be opened, read or written for another reason
    NotFound,    // the file, or a folder on its path, does not exist
    Access,      // the system refused access, or the file is read-only
    Truncated,   // the data ends before a field is complete
    Malformed,   // a value is out of range or inconsistent (a damaged file)
    TooLarge,    // a value or file does not fit the format or a limit
    Unstorable,  // a character the file's code page cannot hold
    Usage,       // the caller passed something unusable
};

// The category of a failed system call, from its errno.
[[nodiscard]] inline Category category_OfSystemError(int err) noexcept {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
            return Category::NotFound;
        case EACCES:
        case EPERM:
        case EROFS:
            return Category::Access;
        default:
            return Category::Io;
    }
}

struct Failure {
    Category category = Category::Malformed;
    std::string message;                  // what was expected / what happened
    std::string file;                     // empty when not tied to a file
    std::optional<std::uint64_t> offset;  // byte offset for binary data
    std::optional<std::uint32_t> line;    // 1-based line for text data
    std::optional<std::uint32_t> column;  // 1-based column for text data
    int system_error = 0;                 // errno of a failed system call, 0 otherwise

    // "FILE: at byte N: message" / "FILE:LINE:COL: message": the one line
    // every string-shaped contract gives.
    [[nodiscard]] std::string describe() const {
        std::string out;
        if (!file.empty()) {
            out += file;
            if (line) {
                out += ':' + std::to_string(*line);
                if (column) out += ':' + std::to_string(*column);
            }
            out += ": ";
        } else if (line) {
            out += "line " + std::to_string(*line);
            if (column) out += ", column " + std::to_string(*column);
            out += ": ";
        }
        if (offset) out += "at byte " + std::to_string(*offset) + ": ";
        out += message;
        return out;
    }
};

[[nodiscard]] inline Failure fail(Category category, std::string message, std::string file = {}) {
    Failure f;
    f.category = category;
    f.message = std::move(message);
    f.file = std::move(file);
    return f;
}

// A failed system call on `file`: the category follows errno.
[[nodiscard]] inline Failure fail_System(std::string file, std::string message, int err) {
    Failure f = fail(category_OfSystemError(err), std::move(message), std::move(file));
    f.system_error = err;
    return f;
}

// The runtime's error number for a failure, for callers that speak in
// numbered errors (the COM server, Basic code): 53 file not found, 75 path
// or file access, 57 device I/O, 62 input past end of file, 321 invalid
// file format, 6 overflow, 5 invalid procedure call or argument.
[[nodiscard]] inline long error_Number(Category category) noexcept {
    switch (category) {
        case Category::NotFound:
            return kErrFileNotFound;
        case Category::Access:
            return kErrPathAccess;
        case Category::Io:
            return kErrDeviceIO;
        case Category::Truncated:
            return kErrInputPastEnd;
        case Category::Malformed:
            return kErrBadFileFormat;
        case Category::TooLarge:
            return kErrOverflow;
        case Category::Unstorable:
        case Category::Usage:
            return kErrInvalidCall;
    }
    return kErrInvalidCall;
}

// A value, or the failure that kept it from being made.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : data_(std::move(value)) {}
    Result(Failure failure) : data_(std::move(failure)) {}

    [[nodiscard]] bool ok() const { return data_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(data_); }
    const T& value() const& { return std::get<0>(data_); }
    T&& value() && { return std::get<0>(std::move(data_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }

    const Failure& error() const { return std::get<1>(data_); }
    Failure& error() { return std::get<1>(data_); }

private:
    std::variant<T, Failure> data_;
};

// For operations with no value.
struct Ok {};
using Status = Result<Ok>;

}  // namespace QJ_Language
