#include "engine/LanguageFileName.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "engine/SkipErrors.h"
#include "environment/Model.h"
#include "qj/Ascii.h"

namespace QJ_Language_AddIn {

namespace {

namespace fs = std::filesystem;

bool is_Refused(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F ||
           std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
}

}  // namespace

fs::path resolved_Path(const fs::path& p) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(fs::absolute(p, ec), ec);
    return ec ? fs::absolute(p, ec).lexically_normal() : r;
}

std::string safe_FileName(std::string_view projectName) {
    std::string name(projectName);
    for (char& c : name)
        if (is_Refused(c)) c = '_';
    for (char& c : name) {
        if (c != '.') break;
        c = '_';
    }
    for (auto it = name.rbegin(); it != name.rend() && (*it == '.' || *it == ' '); ++it) *it = '_';
    return name.empty() ? std::string("Project") : name;
}

std::string project_Folder(std::string_view projectFile) {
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
    const std::string ext = fs::path(file).extension().string();
    for (std::string_view vb6 : kVb6Extensions)
        if (qj::equals_NoCase(ext, vb6))
            return file + " is not a language file: " + std::string(vb6) + " is a VB6 file of a project";
    const fs::path target = resolved_Path(file);
    const std::string leaf = fs::path(file).filename().string(), target_leaf = target.filename().string();
    std::optional<std::string> refusal;
    const auto member = [&](const std::string& path) {
        // Only a file named as the language file or the file it links to (in
        // any letter case) can be the same file: the others are passed over
        // without asking the file system.
        if (refusal || path.empty()) return;
        const std::string member_leaf = fs::path(path).filename().string();
        if (!qj::equals_NoCase(member_leaf, leaf) && !qj::equals_NoCase(member_leaf, target_leaf)) return;
        std::error_code ec;
        if (resolved_Path(path) == target || fs::equivalent(path, file, ec))
            refusal = file + " is not a language file: it is a file of project " + project.Name();
    };
    skip_Errors([&] { member(project.FileName()); });
    skip_Errors([&] {
        for (VBComponent& c : project.VBComponents()) skip_Errors([&] { member(c.FileNames(1)); });
    });
    return refusal;
}

}  // namespace QJ_Language_AddIn
