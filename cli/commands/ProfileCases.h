#pragma once
// Runs recorded cases of the Windows profile functions against the layer.
// A case folder holds ops.txt, expected.txt, an optional input.ini and either
// after.ini or after.absent (docs/profile-cases.md).
#include <filesystem>
#include <string>
#include <vector>

namespace qjlang {

struct CaseResult {
    std::string name;
    bool passed = false;
    std::string difference;  // the first difference, when not passed
};

// The case folders of dir (those holding an ops.txt), sorted by name.
std::vector<std::filesystem::path> list_Cases(const std::filesystem::path& dir);

// Runs one case on a copy of its input in a fresh temporary folder (so no
// parsed file is shared with other cases), code page windows-1252.
CaseResult run_Case(const std::filesystem::path& case_dir);

}  // namespace qjlang
