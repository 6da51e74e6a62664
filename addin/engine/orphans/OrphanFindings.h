#pragma once
// What the orphan searches find, as values: the log window words each one
// in front of its text, qjlang prints them or leaves the unused entries out
// of a copy of the language file. A search tells its listener as it finds.
#include <cstdint>
#include <string>

namespace QJ_Language_AddIn {

// An entry of the language file that nothing in the project uses.
struct UnusedEntry {
    std::int32_t index = 0;
    std::string name;  // the parameter name; "#reserved" for a text of the source code
    [[nodiscard]] bool source_Text() const { return name == "#reserved"; }
};

// A Translate("N") call whose N the language file lacks.
struct InvalidReference {
    std::string project;
    std::string component;
    long line = 0;
    std::string text;    // the code line
    std::string digits;  // the index as the literal writes it
};

class FindingListener {
public:
    virtual ~FindingListener() = default;
    // A search begins: what it finds from now on belongs to it.
    virtual void search_Started() {}
    virtual void unused_Entry(const UnusedEntry& finding) = 0;
    virtual void invalid_Reference(const InvalidReference& finding) = 0;
};

// The one line the log window shows for a finding.
[[nodiscard]] std::string describe(const UnusedEntry& finding);
[[nodiscard]] std::string describe(const InvalidReference& finding);

}  // namespace QJ_Language_AddIn
