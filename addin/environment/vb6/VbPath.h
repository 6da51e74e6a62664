#pragma once
// Paths written in VB6 project files (docs/vb6-files.md, "Paths") are Windows paths (backslashes, "..",
// any letter case), relative to the file that names them. On a case-sensitive
// file system each part, folders included, is matched without regard to case.
// Directory listings are cached, so resolving the members of a large project
// costs one listing per folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace QJ_Language_AddIn::vb6 {

class PathResolver {
public:
    // `path` is UTF-8 as decoded from the project file; nullopt when no file
    // or folder of that name exists. A drive-letter path (C:\...) cannot be
    // resolved here and gives nullopt.
    std::optional<std::filesystem::path> resolve(const std::filesystem::path& base, std::string_view path);

    // Forget cached listings (after files were created).
    void clear() { dirs_.clear(); }

private:
    const std::unordered_map<std::string, std::string>& listing(const std::filesystem::path& dir);
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> dirs_;
};

// Whether `file` lies in `folder` or a folder below it, after following
// links and "..": a project writes outside its own folder tree only with care.
bool is_InsideFolder(const std::filesystem::path& folder, const std::filesystem::path& file);

// The Windows spelling of `target` relative to the folder `base`
// ("..\Shared\a.bas"), for writing into a project file.
std::string relative_WindowsPath(const std::filesystem::path& base, const std::filesystem::path& target);

}  // namespace QJ_Language_AddIn::vb6
