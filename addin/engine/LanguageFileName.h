#pragma once
// Which file a project's language file may be: the name proposed for a
// project, and the files a run must never take for one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace QJ_Language_AddIn {

class VBProject;

// The project's name as a plain file name: a name read from a project file
// may hold path separators or "..", and must not send the language file
// out of the project's folder. Separators, characters Windows refuses in
// file names and control characters become "_", so do leading dots (no
// parent folder, no hidden file) and trailing dots and blanks (which
// Windows drops); an empty result is "Project".
[[nodiscard]] std::string safe_FileName(std::string_view projectName);

// The path with links, "." and ".." resolved as far as it exists: one name
// for a file, however a project writes its path.
[[nodiscard]] std::filesystem::path resolved_Path(const std::filesystem::path& p);

// The folder of a project's file: up to and including its last separator
// (a path without one is taken whole, an unsaved project's is empty).
[[nodiscard]] std::string project_Folder(std::string_view projectFile);

// The language file proposed for a project: its folder (with its trailing
// separator, or empty) + the safe name + ".lan".
[[nodiscard]] std::string default_LanguageFile(std::string_view folder, std::string_view projectName);

// Why `file` must not be written as the project's language file: it has the
// extension of a VB6 source, project or side file, or it is the project's
// file or one of its components' files. nullopt when it may.
[[nodiscard]] std::optional<std::string> refusal_OfLanguageFile(const std::string& file, VBProject& project);

// A directory search with the name as pattern ("*.lan" too) finds a regular file.
[[nodiscard]] bool language_FileExists(const std::string& name);

}  // namespace QJ_Language_AddIn
