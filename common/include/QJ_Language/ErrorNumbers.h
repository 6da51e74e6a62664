#pragma once
// Error numbers in the runtime's numbering, where one fits: what the COM
// server and Basic callers see in Err.Number.

namespace QJ_Language {

inline constexpr long kErrInvalidCall = 5;
inline constexpr long kErrOverflow = 6;
inline constexpr long kErrSubscript = 9;
inline constexpr long kErrTypeMismatch = 13;
inline constexpr long kErrFileNotFound = 53;
inline constexpr long kErrDeviceIO = 57;
inline constexpr long kErrInputPastEnd = 62;
inline constexpr long kErrPathAccess = 75;
inline constexpr long kErrBadFileFormat = 321;
inline constexpr long kErrPropertyNotFound = 422;
inline constexpr long kErrObjectRequired = 424;
inline constexpr long kErrNoSuchMember = 438;

}  // namespace QJ_Language
