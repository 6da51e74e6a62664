#pragma once
// Errors of the environment's object model: every call the IDE would refuse
// raises QJ_Language::Error with the runtime's number and a description that
// names the object, so a caller's trap can show or log it as it is.
#include <QJ_Language/Error.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace QJ_Language_AddIn {

inline constexpr long kErrObjectNotSet = 91;     // "nothing" used as an object
inline constexpr long kErrWrongArguments = 450;  // value of an indexed property, ...
inline constexpr long kErrNameConflict = 32813;  // a name already used in the project
inline constexpr long kErrInvalidName = 380;     // not a valid name for the object
inline constexpr long kErrLoadingFile = 31037;   // a file that cannot be read or is not well formed
inline constexpr long kErrLibraryNotRegistered = -2147319779;  // no type library of that identifier

[[noreturn]] void raise_Error(long number, const std::string& description);
// "<noun> '<name>' not found[ in <owner>]": the one spelling of a missing
// item, raised (number 9) or reported by the programs.
[[nodiscard]] std::string not_Found(std::string_view noun, std::string_view name, std::string_view owner);
[[noreturn]] void raise_NotFound(std::string_view noun, std::string_view name, std::string_view owner);
// "<noun> index <index> is out of range[ in <owner>] (<count> items)", number 9.
[[noreturn]] void raise_IndexPastEnd(std::string_view noun, long long index, std::size_t count,
                                     std::string_view owner);

// The refusals of Property.Value and IndexedValue (450, 450 and 9).
[[noreturn]] void raise_PropertyHasElements(std::string_view property, std::string_view owner);
[[noreturn]] void raise_PropertyHasNoElements(std::string_view property, std::string_view owner);
[[noreturn]] void raise_ElementPastEnd(std::string_view property, std::string_view owner, long long index,
                                       std::size_t count);

}  // namespace QJ_Language_AddIn
