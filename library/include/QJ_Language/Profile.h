#pragma once
// Profile (INI) files: the one road to them for the library, the add-in and
// the editor. Files behave as with the Windows profile functions; names and
// values are UTF-8 here and code-page text in the file (Codepage::current()).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QJ_Language/Export.h"
#include "QJ_Language/Failure.h"
#include "QJ_Language/Hooks.h"
#include "QJ_Language/Records.h"

namespace QJ_Language {

class Codepage;

// Values are read through a buffer of this many characters, so at most 253
// come back; longer stored values are cut (callers and files rely on it). In
// a double-byte code page the cut falls before a character whose two bytes
// would not both fit, never between them.
inline constexpr std::uint32_t kProfileBufferSize = 254;

// Reads key `Parameter` of section `Application`; "" when the file, section
// or key is missing or the value is empty.
QJ_LANGUAGE_EXPORT std::string read_Key(const std::string& IniFileName, const std::string& Application,
                                        const std::string& Parameter);
// Writes the value (creating file, section or key as needed); True on success.
// A name or value holding a character the code page lacks is refused, with
// nothing written: False, and profile_LastWriteError() names the characters.
QJ_LANGUAGE_EXPORT Flag write_Key(const std::string& IniFileName, const std::string& Application,
                                  const std::string& Parameter, const std::string& Value);
// Removes the key; the section name may be given in brackets. True on success
// (a name the code page cannot spell is refused, as write_Key refuses it).
QJ_LANGUAGE_EXPORT Flag delete_Key(const std::string& IniFileName, const std::string& Application,
                                   const std::string& Parameter);
// "[name]" -> "name": drops one leading "[" and one trailing "]" where present.
QJ_LANGUAGE_EXPORT std::string strip_SectionBrackets(const std::string& Application);
// "" when the trimmed file and section names are both non-empty, else the
// message that read_Parameter / write_Parameter show.
QJ_LANGUAGE_EXPORT std::string check_Parameters(const std::string& IniFileName,
                                                const std::string& Application, const std::string& Parameter);
// check_Parameters, then read_Key; on a bad argument the message is shown and
// "" returned.
QJ_LANGUAGE_EXPORT std::string read_Parameter(const std::string& IniFileName, const std::string& Application,
                                              const std::string& Parameter);
// check_Parameters, then write_Key; on a bad argument the message is shown and
// nothing written. Returns what write_Key reported (False after a message).
QJ_LANGUAGE_EXPORT Flag write_Parameter(const std::string& IniFileName, const std::string& Application,
                                        const std::string& Parameter, const std::string& Value);
// Many keys of one section written with one save of the file, as
// write_Parameter one key after another would leave it (the last value of a
// key wins). check_Parameters once; True on success, False when nothing
// could be written.
using KeyValues = std::vector<std::pair<std::string, std::string>>;
QJ_LANGUAGE_EXPORT Flag write_Parameters(const std::string& IniFileName, const std::string& Application,
                                         const KeyValues& values);

// The bytes of `utf8` in code page `cp`, or an Unstorable failure naming
// `what` ("the value of key \"k\"") and each character the code page lacks:
// a profile file never gets "?" in place of a letter.
QJ_LANGUAGE_EXPORT Result<std::string> encode_ProfileText(const Codepage& cp, std::string_view utf8,
                                                          std::string_view what,
                                                          const std::string& path = {});

// The layer itself, on code-page bytes, shaped like GetPrivateProfileStringA
// and WritePrivateProfileStringA: a null section lists the sections, a null
// key the keys of a section; a null value deletes the key, a null key the
// section. Returns the count of bytes copied (NUL excluded) / true on success.
QJ_LANGUAGE_EXPORT std::uint32_t profile_GetString(const char* section, const char* key,
                                                   const char* default_value, char* buffer,
                                                   std::uint32_t size, const std::string& path);
QJ_LANGUAGE_EXPORT bool profile_WriteString(const char* section, const char* key, const char* value,
                                            const std::string& path);
// profile_WriteString with the whole failure (category, file) when it fails.
QJ_LANGUAGE_EXPORT Status profile_Write(const char* section, const char* key, const char* value,
                                        const std::string& path);
// Why the last write of this thread (any write above) failed ("FILE:
// refused: the file is read-only ...", "locked by another process", ...);
// empty after a write that succeeded.
QJ_LANGUAGE_EXPORT std::string profile_LastWriteError();
// Why the file of this thread's last profile_GetString could not be read
// ("FILE: refused: larger than ..."): it answered as for a missing file, as
// the Windows function does. Empty when the file was read or is missing.
QJ_LANGUAGE_EXPORT std::string profile_LastReadError();

}  // namespace QJ_Language
