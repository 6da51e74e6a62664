#pragma once
// The one rule for every file a command writes: never a file of the project
// it works on, and never one of its own inputs, unless the command changes
// that file in place by design (then it is not named here). A refusal is a
// usage error, given before anything is read or written.
#include <string>
#include <vector>

namespace QJ_Language_AddIn {
class FileEnvironment;
}

namespace qjlang {

class OutputRule {
public:
    // A file the command reads; `role` says what it is to the command
    // ("the language file it reads").
    OutputRule& input(const std::string& file, std::string role);
    // Every file of the project or group that the command works on.
    OutputRule& project(QJ_Language_AddIn::FileEnvironment& env);
    // Raises CommandFailure (usage) when `output`, named by `option`, is one
    // of those files, whatever path or link names it. Standard output is
    // never one of them.
    void check(const std::string& output, const std::string& option) const;

private:
    struct Kept {
        std::string file;
        std::string role;
    };
    std::vector<Kept> kept_;
};

}  // namespace qjlang
