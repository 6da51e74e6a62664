/*
 * Bridges callers' UTF-8 text and the shared ProfileStore: section, key and value are encoded into
 * the current code page before a write, and values are decoded after a read. read_Parameter,
 * write_Parameter and write_Parameters first refuse a blank file or section name with a critical
 * host message, then turn any exception into an empty string or False. Each store write records
 * its outcome per thread for profile_LastWriteError. Text the code page cannot hold is refused
 * with a message naming those characters, and nothing is written.
 */
#include "QJ_Language/Profile.h"

#include <optional>

#include "QJ_Language/Codepage.h"
#include "hooks/HostCalls.h"
#include "profile/ProfileStore.h"

namespace QJ_Language {

using profile::OptView;

namespace {

// A null pointer becomes an absent view, not an empty one; on a read the store lists names for an
// absent section or key, and on a write it removes a section or key for an absent key or value.
profile::OptView opt(const char* s) {
    return s ? profile::OptView(std::string_view(s)) : std::nullopt;
}

// profile_LastWriteError answers for the last write of the calling thread,
// as the Windows functions' last error does; the store itself hands each
// failure back whole.
thread_local std::string t_last_write_error;

bool remembered(const Status& done) {
    // Success clears the message, so a failure does not outlive a later successful write.
    t_last_write_error = done ? std::string() : done.error().describe();
    return done.ok();
}

Flag refused(const Failure& failure) {
    // Records an encoding failure as a write error, without touching the file.
    remembered(Status(failure));
    return False;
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

std::string profile_LastReadError() {
    return profile::last_ReadError();
}

Result<std::string> encode_ProfileText(const Codepage& cp, std::string_view utf8, std::string_view what,
                                       const std::string& path) {
    std::string bytes, missing;
    // On failure, missing holds the characters the code page lacks, one after another.
    if (cp.encode_Checked(utf8, bytes, missing)) return bytes;
    std::string listed;
    for (std::size_t i = 0; i < missing.size();) {
        const std::size_t start = i;
        // Steps over one whole character, so two missing characters X and Y are listed as "X, Y".
        next_Character(missing, i);
        if (!listed.empty()) listed += ", ";
        listed.append(missing, start, i - start);
    }
    return fail(
        Category::Unstorable,
        std::string(what) + " holds characters the code page " + cp.name() + " cannot store: " + listed,
        path);
}

std::string read_Key(const std::string& IniFileName, const std::string& Application,
                     const std::string& Parameter) {
    const auto cp = Codepage::current();
    // No key of the file can have a name its code page cannot spell.
    if (!cp->can_Encode(Application) || !cp->can_Encode(Parameter)) return {};
    // With an empty default and a size of kProfileBufferSize, a longer value comes back cut to
    // whole characters.
    const auto r = profile::ProfileStore::shared().get_String(cp->encode(Application), cp->encode(Parameter),
                                                              std::string_view(), kProfileBufferSize,
                                                              IniFileName, cp.get());
    if (r.count == 0) return {};
    const std::string_view text(r.bytes);
    // Only the text before a first NUL is decoded, as a C-string reader of the buffer would see
    // it.
    return cp->decode(text.substr(0, text.find('\0')));
}

Flag write_Key(const std::string& IniFileName, const std::string& Application, const std::string& Parameter,
               const std::string& Value) {
    const auto cp = Codepage::current();
    // Section, key and value are encoded in that order, and the first that fails is refused, so
    // nothing is written unless all three fit the code page.
    auto section = encode_ProfileText(*cp, Application, "the section name", IniFileName);
    if (!section) return refused(section.error());
    auto key = encode_ProfileText(*cp, Parameter, "the key name", IniFileName);
    if (!key) return refused(key.error());
    auto value = encode_ProfileText(*cp, Value, "the value of key \"" + Parameter + '"', IniFileName);
    if (!value) return refused(value.error());
    return written(section.value(), key.value(), value.value(), IniFileName) ? True : False;
}

Flag delete_Key(const std::string& IniFileName, const std::string& Application,
                const std::string& Parameter) {
    const auto cp = Codepage::current();
    // A name spelled with "?" could remove another key.
    auto section =
        encode_ProfileText(*cp, strip_SectionBrackets(Application), "the section name", IniFileName);
    if (!section) return refused(section.error());
    auto key = encode_ProfileText(*cp, Parameter, "the key name", IniFileName);
    if (!key) return refused(key.error());
    // An absent value makes the store remove the key; unlike write_Key, this path strips the
    // brackets from the section name first.
    return written(section.value(), key.value(), std::nullopt, IniFileName) ? True : False;
}

std::string strip_SectionBrackets(const std::string& Application) {
    std::string_view s(Application);
    // Each end is stripped on its own: "[Main]" and "[Main" both give "Main", and "[]" gives "".
    if (!s.empty() && s.front() == '[') s.remove_prefix(1);
    if (!s.empty() && s.back() == ']') s.remove_suffix(1);
    return std::string(s);
}

std::string check_Parameters(const std::string& IniFileName, const std::string& Application,
                             const std::string& Parameter) {
    // Blank means empty or spaces only; Parameter is only shown in the message and is never
    // checked.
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
        // After the message, a blank name reads as an empty value, which callers cannot tell apart
        // from an empty key.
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
        // No last write error is recorded on this path, nor when an exception is caught below.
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
        // Every pair is encoded before the store is called, so one unstorable name or value means
        // none are written, and otherwise all of them go in one file change.
        auto section = encode_ProfileText(*cp, Application, "the section name", IniFileName);
        if (!section) return refused(section.error());
        profile::ProfileStore::KeyValues encoded;
        encoded.reserve(values.size());
        for (const auto& [key, value] : values) {
            auto k = encode_ProfileText(*cp, key, "the key name", IniFileName);
            if (!k) return refused(k.error());
            auto v = encode_ProfileText(*cp, value, "the value of key \"" + key + '"', IniFileName);
            if (!v) return refused(v.error());
            encoded.emplace_back(std::move(k).value(), std::move(v).value());
        }
        // The store returns Ok for an empty list without touching the file, so that case gives
        // True.
        return remembered(profile::ProfileStore::shared().write_Values(section.value(), encoded, IniFileName))
                   ? True
                   : False;
    } catch (const std::exception&) {
        return False;
    }
}

}  // namespace QJ_Language
