#pragma once
// The profile-file layer at byte level: the two Windows profile functions
// (read a string or a list of names; write a value, delete a key or a
// section), working on code-page bytes, over a cache of parsed files.
//
// A file is parsed once and kept until it changes on disk (size,
// modification and change time with nanoseconds, device and inode). A file
// changed so recently that a further change could keep the same time stamp is
// compared byte for byte before the cached form is trusted.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "qj/Result.h"

namespace QJ_Language {
class Codepage;
}

namespace QJ_Language::profile {

using OptView = std::optional<std::string_view>;

class ProfileStore {
public:
    // codepage: the 8-bit code page of the files and arguments; null means
    // Codepage::current() at each call.
    explicit ProfileStore(std::shared_ptr<const Codepage> codepage = nullptr);
    ~ProfileStore();
    ProfileStore(const ProfileStore&) = delete;
    ProfileStore& operator=(const ProfileStore&) = delete;

    // The store behind the public profile routines.
    static ProfileStore& shared();

    // GetPrivateProfileStringA: section none lists the sections, key none the
    // keys of a section (names each followed by NUL, then one more NUL).
    // Writes at most `size` bytes into buffer and returns the count copied,
    // terminating NUL(s) excluded.
    std::uint32_t get_String(OptView section, OptView key, OptView default_value, char* buffer,
                             std::uint32_t size, const std::string& path);

    // The same, returning the first `count` bytes of the buffer.
    struct Read {
        std::uint32_t count = 0;
        std::string bytes;
    };
    // codepage_hint: the caller's Codepage::current(), to save a lookup
    // (ignored by a store with a code page of its own).
    Read get_String(OptView section, OptView key, OptView default_value, std::uint32_t size,
                    const std::string& path, const Codepage* codepage_hint = nullptr);

    // WritePrivateProfileStringA: value none deletes the key, key none deletes
    // the section. A failure changes nothing and says why. Writers of one
    // file in several processes take turns.
    qj::Status write_String(OptView section, OptView key, OptView value, const std::string& path);
    // Many keys of one section set with one save; each pair is (key, value)
    // as write_String takes them. The file ends as the writes one after the
    // other would leave it.
    using KeyValues = std::vector<std::pair<std::string, std::string>>;
    qj::Status write_Values(std::string_view section, const KeyValues& values, const std::string& path);

    // Every key name of a section, without the size limit of get_String
    // (empty when the file or section is missing).
    std::vector<std::string> key_Names(std::string_view section, const std::string& path);

    // Forget every parsed file (the next read parses again).
    void clear_Cache();

    // Reads and writes of this many parses so far (for tests and benchmarks).
    [[nodiscard]] std::uint64_t parse_Count() const;

    struct Entry;

private:
    std::shared_ptr<const Entry> load(const std::string& path, const Codepage& cp);
    std::shared_ptr<const Entry> store_Parsed(const std::string& path, std::string bytes, const Codepage& cp);
    const Codepage& codepage(const Codepage* given = nullptr) const;
    // Loads the file afresh under the file lock, applies `edit` to its text
    // and saves the result; `deleting`: an edit that only removes.
    template <class Edit>
    qj::Status change(std::string_view section, bool deleting, const std::string& path, const Edit& edit);

    std::shared_ptr<const Codepage> codepage_;
    mutable std::mutex mutex_;
    using Node = std::pair<const std::string, std::shared_ptr<const Entry>>;
    std::unordered_map<std::string, std::shared_ptr<const Entry>> cache_;
    Node* last_ = nullptr;  // the entry read last (nodes stay put until erased)
    std::uint64_t parses_ = 0;
};

// Why the file of the calling thread's last get_String could not be read
// (it answered as for a missing file then); empty when it was read or missing.
const std::string& last_ReadError();

// While a ReadScope lives on a thread, each file's change check is done once
// (at its first read in the scope) instead of at every read: one query that
// reads many keys sees the file as it was when the query began, and pays for
// one check. Writes through the store stay visible at once.
class ReadScope {
public:
    ReadScope();
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    std::uint64_t previous_;
};

}  // namespace QJ_Language::profile
