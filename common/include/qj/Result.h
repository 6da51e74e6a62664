#pragma once
// One small result type for readers and writers: a value, or an error that
// says what went wrong and where (file, byte offset or line/column).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace qj {

enum class ErrorCategory {
    Io,         // the file could not be opened, read or written
    Truncated,  // the data ends before a field is complete
    Malformed,  // a value is out of range or inconsistent
    TooLarge,   // a value does not fit the format (string > 65535 bytes, ...)
    Usage,      // the caller passed something unusable
};

struct Failure {
    ErrorCategory category = ErrorCategory::Malformed;
    std::string message;                  // what was expected / what happened
    std::string file;                     // empty when not tied to a file
    std::optional<std::uint64_t> offset;  // byte offset for binary data
    std::optional<std::uint32_t> line;    // 1-based line for text data
    std::optional<std::uint32_t> column;  // 1-based column for text data
    int system_error = 0;                 // errno of an Io failure, 0 otherwise

    // "FILE: at byte N: message" / "FILE:LINE:COL: message"
    [[nodiscard]] std::string describe() const;
};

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

inline Failure fail(ErrorCategory category, std::string message) {
    Failure f;
    f.category = category;
    f.message = std::move(message);
    return f;
}

}  // namespace qj
