#pragma once
// Profile (INI) files: the one road to them for the library, the add-in and
// the editor. Files behave as with the Windows profile functions; names and
// values are UTF-8 here and code-page text in the file (Codepage::current()).
#include <cstdint>
#include <functional>
#include <string>

#include "QJ_Language/Records.h"

namespace QJ_Language {

// Values are read through a buffer of this many characters, so at most 253
// come back; longer stored values are cut (callers and files rely on it).
inline constexpr std::uint32_t kProfileBufferSize = 254;

// Reads key `Parameter` of section `Application`; "" when the file, section
// or key is missing or the value is empty.
std::string read_Key(const std::string& IniFileName, const std::string& Application,
                     const std::string& Parameter);
// Writes the value (creating file, section or key as needed); True on success.
Flag write_Key(const std::string& IniFileName, const std::string& Application, const std::string& Parameter,
               const std::string& Value);
// Removes the key; the section name may be given in brackets. True on success.
Flag delete_Key(const std::string& IniFileName, const std::string& Application, const std::string& Parameter);
// "[name]" -> "name": drops one leading "[" and one trailing "]" where present.
std::string strip_SectionBrackets(const std::string& Application);
// "" when the trimmed file and section names are both non-empty, else the
// message that read_Parameter / write_Parameter show.
std::string check_Parameters(const std::string& IniFileName, const std::string& Application,
                             const std::string& Parameter);
// check_Parameters, then read_Key; on a bad argument the message is shown and
// "" returned.
std::string read_Parameter(const std::string& IniFileName, const std::string& Application,
                           const std::string& Parameter);
// check_Parameters, then write_Key; on a bad argument the message is shown and
// nothing written. Returns what write_Key reported (False after a message).
Flag write_Parameter(const std::string& IniFileName, const std::string& Application,
                     const std::string& Parameter, const std::string& Value);

// The message box of read_Parameter / write_Parameter. The default handler
// writes title and text to stderr; the Qt programs install a real box.
enum class MessageIcon { Critical, Exclamation, Question, Information };
using MessageHandler =
    std::function<void(const std::string& text, const std::string& title, MessageIcon icon)>;
// Installs handler (an empty one restores the default) and returns the one
// it replaces.
MessageHandler set_MessageHandler(MessageHandler handler);

// The layer itself, on code-page bytes, shaped like GetPrivateProfileStringA
// and WritePrivateProfileStringA: a null section lists the sections, a null
// key the keys of a section; a null value deletes the key, a null key the
// section. Returns the count of bytes copied (NUL excluded) / true on success.
std::uint32_t profile_GetString(const char* section, const char* key, const char* default_value, char* buffer,
                                std::uint32_t size, const std::string& path);
bool profile_WriteString(const char* section, const char* key, const char* value, const std::string& path);
// Why the last failed write of this thread failed ("FILE: refused: the file
// is read-only ...", "locked by another process", ...).
std::string profile_LastWriteError();

}  // namespace QJ_Language
