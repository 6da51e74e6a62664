#include "QJ_Language/Profile.h"

#include <optional>

#include "QJ_Language/Codepage.h"
#include "hooks/HostCalls.h"
#include "profile/ProfileStore.h"

namespace QJ_Language {

using profile::OptView;

namespace {

profile::OptView opt(const char* s) {
    return s ? profile::OptView(std::string_view(s)) : std::nullopt;
}

// profile_LastWriteError answers for the last write of the calling thread,
// as the Windows functions' last error does; the store itself hands each
// failure back whole.
thread_local std::string t_last_write_error;

bool remembered(const Status& done) {
    t_last_write_error = done ? std::string() : done.error().describe();
    return done.ok();
}

Status written(OptView section, OptView key, OptView value, const std::string& path) {
    Status done = profile::ProfileStore::shared().write_String(section, key, value, path);
    remembered(done);
    return done;
}

}  // namespace

std::uint32_t profile_GetString(const char* section, const char* key, const char* default_value, char* buffer,
                                std::uint32_t size, const std::string& path) {
    return profile::ProfileStore::shared().get_String(opt(section), opt(key), opt(default_value), buffer,
                                                      size, path);
}

bool profile_WriteString(const char* section, const char* key, const char* value, const std::string& path) {
    return profile_Write(section, key, value, path).ok();
}

Status profile_Write(const char* section, const char* key, const char* value, const std::string& path) {
    return written(opt(section), opt(key), opt(value), path);
}

std::string profile_LastWriteError() {
    return t_last_write_error;
}

std::string read_Key(const std::string& IniFileName, const std::string& Application,
                     const std::string& Parameter) {
    const auto cp = Codepage::current();
    const auto r = profile::ProfileStore::shared().get_String(cp->encode(Application), cp->encode(Parameter),
                                                              std::string_view(), kProfileBufferSize,
                                                              IniFileName, cp.get());
    if (r.count == 0) return {};
    const std::string_view text(r.bytes);
    return cp->decode(text.substr(0, text.find('\0')));
}

Flag write_Key(const std::string& IniFileName, const std::string& Application, const std::string& Parameter,
               const std::string& Value) {
    const auto cp = Codepage::current();
    return written(cp->encode(Application), cp->encode(Parameter), cp->encode(Value), IniFileName) ? True
                                                                                                   : False;
}

Flag delete_Key(const std::string& IniFileName, const std::string& Application,
                const std::string& Parameter) {
    const auto cp = Codepage::current();
    return written(cp->encode(strip_SectionBrackets(Application)), cp->encode(Parameter), std::nullopt,
                   IniFileName)
               ? True
               : False;
}

std::string strip_SectionBrackets(const std::string& Application) {
    std::string_view s(Application);
    if (!s.empty() && s.front() == '[') s.remove_prefix(1);
    if (!s.empty() && s.back() == ']') s.remove_suffix(1);
    return std::string(s);
}

std::string check_Parameters(const std::string& IniFileName, const std::string& Application,
                             const std::string& Parameter) {
    auto blank = [](const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; };
    if (!blank(IniFileName) && !blank(Application)) return {};
    return "Some parameter has been modified!\r\n"
           "IniFileName : " +
           IniFileName + "\r\nApplication : " + Application + "\r\nParameter   : " + Parameter + "\r\n";
}

std::string read_Parameter(const std::string& IniFileName, const std::string& Application,
                           const std::string& Parameter) {
    const std::string message = check_Parameters(IniFileName, Application, Parameter);
    if (!message.empty()) {
        show_HostMessage(message, "Reading IniFileName", MessageIcon::Critical);
        return {};
    }
    try {
        return read_Key(IniFileName, Application, Parameter);
    } catch (const std::exception&) {
        return {};  // a failed read yields the empty string
    }
}

Flag write_Parameter(const std::string& IniFileName, const std::string& Application,
                     const std::string& Parameter, const std::string& Value) {
    const std::string message = check_Parameters(IniFileName, Application, Parameter);
    if (!message.empty()) {
        show_HostMessage(message, "Writing IniFileName", MessageIcon::Critical);
        return False;
    }
    try {
        return write_Key(IniFileName, Application, Parameter, Value);
    } catch (const std::exception&) {
        return False;
    }
}

Flag write_Parameters(const std::string& IniFileName, const std::string& Application,
                      const KeyValues& values) {
    const std::string message =
        check_Parameters(IniFileName, Application, values.empty() ? std::string() : values.front().first);
    if (!message.empty()) {
        show_HostMessage(message, "Writing IniFileName", MessageIcon::Critical);
        return False;
    }
    try {
        const auto cp = Codepage::current();
        profile::ProfileStore::KeyValues encoded;
        encoded.reserve(values.size());
        for (const auto& [key, value] : values) encoded.emplace_back(cp->encode(key), cp->encode(value));
        return remembered(profile::ProfileStore::shared().write_Values(cp->encode(Application), encoded,
                                                                       IniFileName))
                   ? True
                   : False;
    } catch (const std::exception&) {
        return False;
    }
}

}  // namespace QJ_Language
