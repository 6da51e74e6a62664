/*
 * Turns the Windows-style paths written in project files into paths on this file system, and turns
 * paths back into the Windows form. PathResolver::resolve first tries a path exactly as written.
 * Failing that, it walks the path part by part and matches each missing part case-insensitively
 * against a folder listing. listing() builds that listing once per folder and keeps it in dirs_
 * until clear() is called. is_InsideFolder and relative_WindowsPath are free functions that do not
 * use the cache.
 */
#include "environment/vb6/VbPath.h"

#include <QJ_Language/Codepage.h>

#include <system_error>
#include <vector>

#include "qj/PathText.h"

namespace QJ_Language_AddIn::vb6 {
namespace fs = std::filesystem;

// Maps each lower-cased entry name to its spelling on disk, and caches the map under the folder's
// text. The returned reference stays valid until clear(), because unordered_map keeps element
// addresses across rehashing.
const std::unordered_map<std::string, std::string>& PathResolver::listing(const fs::path& dir) {
    const std::string key = qj::text_Of(dir);
    auto it = dirs_.find(key);
    if (it != dirs_.end()) return it->second;
    std::unordered_map<std::string, std::string> names;
    std::error_code ec;
    // A folder that cannot be opened or read ends the scan without an error. The partial or empty
    // listing is cached like any other, so later lookups in it simply miss.
    for (fs::directory_iterator d(dir, ec), end; !ec && d != end; d.increment(ec)) {
        const std::string name = qj::text_Of(d->path().filename());
        // The first spelling wins when a folder holds names that differ only in case.
        names.emplace(QJ_Language::lower_Case(name), name);
    }
    return dirs_.emplace(key, std::move(names)).first->second;
}

// Example: with base "/proj/Forms", "..\Shared\A.BAS" becomes "../Shared/A.BAS". If
// "/proj/Shared/A.BAS" exists it is returned at once; otherwise each part is looked up in turn.
std::optional<fs::path> PathResolver::resolve(const fs::path& base, std::string_view path) {
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    while (!p.empty() && (p.back() == ' ')) p.pop_back();
    if (p.empty()) return std::nullopt;
    if (p.size() >= 2 && p[1] == ':') return std::nullopt;  // drive letter
    if (p.rfind("//", 0) == 0) return std::nullopt;         // UNC share

    // A path that starts with "/" after the slash swap is taken from the file-system root instead
    // of from base.
    fs::path current = p.front() == '/' ? fs::path("/") : base;
    std::error_code ec;
    // Fast path: the spelling matches the disk.
    {
        const fs::path direct = (current / qj::path_Of(p)).lexically_normal();
        if (fs::exists(direct, ec)) return direct;
    }
    std::size_t i = 0;
    // Splits p on "/" one part at a time. j is where the current part ends, and handling the part
    // that reaches the end of p ends the loop.
    while (i <= p.size()) {
        std::size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        const std::string part = p.substr(i, j - i);
        i = j + 1;
        // Empty parts (from doubled slashes) and "." parts leave current unchanged.
        if (part.empty() || part == ".") {
            if (j == p.size()) break;
            continue;
        }
        if (part == "..") {
            // Example: "a/b" goes up to "a", and "a" goes to "", which becomes ".". For "." and
            // for paths ending in "..", another ".." is appended. A bare root such as "/" has no
            // relative path and stays where it is.
            current = current.lexically_normal();
            // "dir/" names dir; "", "." and ".." go up by adding "..".
            if (!current.has_filename() && current.has_relative_path()) current = current.parent_path();
            if (current.empty() || current == "." || current.filename() == "..")
                current /= "..";
            else if (current.has_relative_path())
                current = current.parent_path();
            if (current.empty()) current = ".";
        } else {
            const fs::path exact = current / qj::path_Of(part);
            // The exact spelling is tried first, which also covers file systems that ignore case.
            // An error from exists counts as not found.
            if (fs::exists(exact, ec)) {
                current = exact;
            } else {
                const auto& names = listing(current);
                auto hit = names.find(QJ_Language::lower_Case(part));
                // No entry of that name in any letter case means the whole path is unresolved.
                if (hit == names.end()) return std::nullopt;
                current /= qj::path_Of(hit->second);
            }
        }
        if (j == p.size()) break;
    }
    // The final path is checked again because ".." steps are never checked for existence inside
    // the loop.
    if (!fs::exists(current, ec)) return std::nullopt;
    return current.lexically_normal();
}

// Both paths are resolved through links where possible, falling back to their lexical normal form
// on error, then compared lexically. Example: folder "/p" with file "/p/sub/a.bas" gives
// "sub/a.bas" and returns true. File "/p" gives "." and file "/q/a.bas" gives "../q/a.bas"; both
// return false. An empty result, meaning no common root, is also false.
bool is_InsideFolder(const fs::path& folder, const fs::path& file) {
    std::error_code ec;
    fs::path f = fs::weakly_canonical(folder, ec);
    if (ec) f = folder.lexically_normal();
    fs::path p = fs::weakly_canonical(file, ec);
    if (ec) p = file.lexically_normal();
    const fs::path rel = p.lexically_relative(f);
    return !rel.empty() && rel != "." && *rel.begin() != "..";
}

// Example: base "/p/Forms" and target "/p/Shared/a.bas" give "../Shared/a.bas", which is written
// as "..\Shared\a.bas". When lexically_relative finds no relative form and returns empty, the
// target is written in full.
std::string relative_WindowsPath(const fs::path& base, const fs::path& target) {
    fs::path rel = target.lexically_relative(base);
    if (rel.empty()) rel = target;
    std::string s = qj::generic_Text(rel);
    for (char& c : s)
        if (c == '/') c = '\\';
    return s;
}

}  // namespace QJ_Language_AddIn::vb6
