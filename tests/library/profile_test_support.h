#pragma once
// Temporary folders and whole-file helpers for the profile tests.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "qj/Process.h"

namespace profile_test {

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        if (std::string made = qj::make_TempFolder("qj-profile-test"); !made.empty()) path = made;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    [[nodiscard]] std::string file(const std::string& name) const { return (path / name).string(); }
};

inline void put_File(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string get_File(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace profile_test
