#pragma once
// Errors that operations pass to their caller, shaped like a COM error: a
// number and a description.
#include <stdexcept>
#include <string>
#include "QJ_Language/Export.h"

namespace QJ_Language {

class QJ_LANGUAGE_EXPORT Error : public std::runtime_error {
public:
    Error(long number, const std::string& description) : std::runtime_error(description), number_(number) {}
    [[nodiscard]] long number() const noexcept { return number_; }
    [[nodiscard]] std::string description() const { return what(); }

private:
    long number_;
};

// Error numbers in the runtime's numbering, where one fits.
inline constexpr long kErrTypeMismatch = 13;
inline constexpr long kErrOverflow = 6;
inline constexpr long kErrSubscript = 9;
inline constexpr long kErrInvalidCall = 5;
inline constexpr long kErrFileNotFound = 53;
inline constexpr long kErrPathAccess = 75;
inline constexpr long kErrObjectRequired = 424;
inline constexpr long kErrPropertyNotFound = 422;
inline constexpr long kErrNoSuchMember = 438;

}  // namespace QJ_Language
