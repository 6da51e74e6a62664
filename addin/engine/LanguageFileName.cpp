/*
 * Builds the language file name proposed for a project, refuses target files that belong to the
 * project, and tests whether a name or wildcard pattern finds a regular file. safe_FileName feeds
 * default_LanguageFile. resolved_Path gives refusal_OfLanguageFile one name to compare the
 * project's and components' files against. skip_Errors keeps one failing project query from ending
 * the check.
 */
#include "engine/LanguageFileName.h"

#include <QJ_Language/Codepage.h>

#include <array>
#include <filesystem>
#include <system_error>

#include "engine/SkipErrors.h"
#include "environment/Model.h"
#include "qj/Ascii.h"
#include "qj/PathText.h"

namespace QJ_Language_AddIn {

namespace {

namespace fs = std::filesystem;

// The cast to unsigned char lets bytes above 0x7F, such as codepage or UTF-8 letters, compare as
// large values and pass.
bool is_Refused(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F ||
           std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
}

}  // namespace

fs::path resolved_Path(const fs::path& p) {
    std::error_code ec;
    // weakly_canonical resolves links, "." and ".." in the part of the path that exists. If it
    // fails, the path is only normalized lexically, without following links.
    fs::path r = fs::weakly_canonical(fs::absolute(p, ec), ec);
    return ec ? fs::absolute(p, ec).lexically_normal() : r;
}

std::string safe_FileName(std::string_view projectName) {
    std::string name(projectName);
    for (char& c : name)
        if (is_Refused(c)) c = '_';
    // Only the leading run of dots is replaced. For example, "..\x" becomes ".._x" in the first
    // loop and "___x" here.
    for (char& c : name) {
        if (c != '.') break;
        c = '_';
    }
    // Walks back from the end and stops at the first character that is neither a dot nor a blank,
    // so "a. ." becomes "a___" and inner blanks stay.
    for (auto it = name.rbegin(); it != name.rend() && (*it == '.' || *it == ' '); ++it) *it = '_';
    // Replacements keep the length, so the result is empty only when the project name was empty.
    return name.empty() ? std::string("Project") : name;
}

std::string project_Folder(std::string_view projectFile) {
    // For example, "C:\P\a.vbp" gives "C:\P\" with its separator.
    const std::size_t slash = projectFile.find_last_of("\\/");
    return std::string(slash == std::string_view::npos ? projectFile : projectFile.substr(0, slash + 1));
}

std::string default_LanguageFile(std::string_view folder, std::string_view projectName) {
    return std::string(folder) + safe_FileName(projectName) + ".lan";
}

std::optional<std::string> refusal_OfLanguageFile(const std::string& file, VBProject& project) {
    static constexpr std::array<std::string_view, 17> kVb6Extensions = {
        ".vbp", ".vbg", ".vbw", ".vbl", ".frm", ".frx", ".bas", ".cls", ".ctl",
        ".ctx", ".pag", ".pgx", ".dob", ".dox", ".dsr", ".dsx", ".res"};
    // The comparison ignores letter case, so "X.FRM" is refused before the file system is asked.
    const std::string ext = qj::text_Of(qj::path_Of(file).extension());
    for (std::string_view vb6 : kVb6Extensions)
        if (qj::equals_NoCase(ext, vb6))
            return file + " is not a language file: " + std::string(vb6) + " is a VB6 file of a project";
    const fs::path target = resolved_Path(qj::path_Of(file));
    // The two leaves differ when the resolved path follows a link to a file with another name.
    const std::string leaf = qj::text_Of(qj::path_Of(file).filename()),
                      target_leaf = qj::text_Of(target.filename());
    std::optional<std::string> refusal;
    const auto member = [&](const std::string& path) {
        // Only a file named as the language file or the file it links to (in
        // any letter case) can be the same file: the others are passed over
        // without asking the file system.
        if (refusal || path.empty()) return;
        const std::string member_leaf = qj::text_Of(qj::path_Of(path).filename());
        if (!qj::equals_NoCase(member_leaf, leaf) && !qj::equals_NoCase(member_leaf, target_leaf)) return;
        std::error_code ec;
        // Resolved paths are compared first. fs::equivalent also matches the same file reached
        // under another name. Its error form returns false, so a missing file is not refused.
        if (resolved_Path(qj::path_Of(path)) == target ||
            fs::equivalent(qj::path_Of(path), qj::path_Of(file), ec))
            refusal = file + " is not a language file: it is a file of project " + project.Name();
    };
    // Each component is wrapped on its own, so one failing component does not stop the others. The
    // outer wrap covers the enumeration itself.
    skip_Errors([&] { member(project.FileName()); });
    skip_Errors([&] {
        for (VBComponent& c : project.VBComponents()) skip_Errors([&] { member(c.FileNames(1)); });
    });
    return refusal;
}

namespace {

// "*" and "?" as a directory search matches them (letter case ignored, as on
// the file systems the projects come from).
bool wildcard_Match(std::string_view pattern, std::string_view name) {
    // star holds the pattern position of the last "*", and mark holds the name position it absorbs
    // up to. On a mismatch, the "*" takes one more character. For "*.lan" against "a.lan", "*"
    // first takes nothing, then "." fails against "a", and the "*" takes "a".
    std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    const auto same = [](char a, char b) {
        const auto lower = [](char c) {
            // Only ASCII letters are folded; every other byte must match exactly.
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        return lower(a) == lower(b);
    };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

// A directory search with the name as pattern finds a file.
bool language_FileExists(const std::string& name) {
    if (QJ_Language::trim_Blanks(name).empty()) return false;
    std::error_code ec;
    const fs::path path = qj::path_Of(name);
    const std::string title = qj::text_Of(path.filename());
    // Wildcards count only in the last component; a name without any is a plain regular-file test.
    if (title.find_first_of("*?") == std::string::npos) return fs::is_regular_file(path, ec);
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // The search ends at the first error from the iterator and then reports false.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && wildcard_Match(title, qj::text_Of(it->path().filename()))) return true;
    return false;
}

}  // namespace QJ_Language_AddIn
