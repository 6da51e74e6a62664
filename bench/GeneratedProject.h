#pragma once
// A generated VB6 project on disk: `forms` copies of the generated form
// (GeneratedForm.h: 50 buttons with a caption and a tool tip each, about 180
// code lines with a literal), under Forms\ and listed in Generated.vbp.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GeneratedForm.h"

namespace qj_bench {

struct GeneratedProject {
    std::filesystem::path dir;
    std::filesystem::path vbp;
    std::vector<std::string> files;  // every file of the project
    std::uint64_t bytes = 0;         // their size on disk
};

inline GeneratedProject write_GeneratedProject(const std::filesystem::path& dir, int forms) {
    namespace fs = std::filesystem;
    GeneratedProject g;
    g.dir = dir;
    fs::create_directories(dir / "Forms");
    std::string project = "Type=Exe\r\n";
    for (int f = 0; f < forms; ++f) {
        const std::string leaf = "frmForm" + std::to_string(f) + ".frm";
        const fs::path path = dir / "Forms" / leaf;
        const std::string text = generated_FormText(f);
        std::ofstream(path, std::ios::binary) << text;
        g.files.push_back(path.string());
        g.bytes += text.size();
        project += "Form=Forms\\" + leaf + "\r\n";
    }
    project +=
        "Startup=\"frmForm0\"\r\nName=\"Generated\"\r\n\r\n[MS Transaction Server]\r\nAutoRefresh=1\r\n";
    g.vbp = dir / "Generated.vbp";
    std::ofstream(g.vbp, std::ios::binary) << project;
    g.files.push_back(g.vbp.string());
    g.bytes += project.size();
    return g;
}

// A fresh copy of the project at `to` (whatever was there before is gone), to
// run a program on that changes it.
inline std::filesystem::path copy_Project(const GeneratedProject& g, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::remove_all(to, ec);
    std::filesystem::copy(g.dir, to, std::filesystem::copy_options::recursive);
    return to;
}

}  // namespace qj_bench
