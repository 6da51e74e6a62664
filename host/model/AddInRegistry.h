#pragma once
// The host's per-user registry of add-ins: an INI file with one section per
// ProgID naming the add-in's library, its display name, description and
// load behaviour, and whether it was connected when the host last closed.
//
//   [TKLanguagesSupport.Connect]
//   DisplayName=QJ_Language AddIn
//   Description=...
//   LoadBehavior=1
//   Library=/opt/qj/lib/libQJ_Language_AddIn.so
//   Loaded=true
#include <optional>
#include <string>
#include <vector>

namespace qjvbhost {

struct RegisteredAddIn {
    std::string ProgID;
    std::string DisplayName;
    std::string Description;
    int LoadBehavior = 0;  // kLoadOnDemand or kLoadAtStartup (HostAddIn.h)
    std::string Library;   // absolute path of the shared library
    bool Loaded = false;   // connected when the host last closed
};

class AddInRegistry {
public:
    explicit AddInRegistry(std::string file);
    // $XDG_CONFIG_HOME/qjvbhost/addins.ini (~/.config/qjvbhost/addins.ini without it).
    [[nodiscard]] static std::string default_File();

    [[nodiscard]] const std::string& file() const { return file_; }
    // Why the registry cannot be used (a pipe, a folder, text that is no INI
    // file); empty when it can, also when it does not exist yet.
    [[nodiscard]] std::string problem() const;
    // In the file's order; sections without a library are left out. None
    // while the registry has a problem.
    [[nodiscard]] std::vector<RegisteredAddIn> entries() const;
    [[nodiscard]] std::optional<RegisteredAddIn> find(const std::string& ProgID) const;
    // Each raises QJ_Language::Error 75 naming the file when it cannot be
    // written; a registry with a problem is left as it is.
    void write(const RegisteredAddIn& entry);
    void set_LoadBehavior(const std::string& ProgID, int LoadBehavior);
    void set_Loaded(const std::string& ProgID, bool loaded);

private:
    std::string file_;
};

}  // namespace qjvbhost
