/*
 * Collects the files a command must not write over, each with a role used in the refusal message,
 * and checks an output name against them by file identity. input and project return the rule, so
 * the calls can be chained. check sees only the files added before it is called.
 */
#include "OutputRule.h"

#include <filesystem>
#include <system_error>

#include "Command.h"
#include "NamedFiles.h"
#include "environment/FileEnvironment.h"
#include "qj/FileIO.h"

namespace qjlang {

namespace {

namespace fs = std::filesystem;

// One file by two names: the same file on disk (links, other spellings), or,
// for files not there yet, the same path.
bool same_File(const std::string& a, const std::string& b) {
    const qj::FileStamp sa = qj::stamp_File(a), sb = qj::stamp_File(b);
    // When either name exists on disk, identity is the device and inode pair, so a link or another
    // spelling of the same file matches; an existing file never equals a missing one.
    if (sa.exists || sb.exists)
        return sa.exists && sb.exists && sa.device == sb.device && sa.inode == sb.inode;
    std::error_code ec;
    // Errors from absolute are absorbed by ec. For two names not yet on disk, "out/../a.txt" and
    // "a.txt" in the same folder normalise to the same path and match.
    const fs::path pa = fs::absolute(a, ec).lexically_normal(), pb = fs::absolute(b, ec).lexically_normal();
    return pa == pb;
}

}  // namespace

OutputRule& OutputRule::input(const std::string& file, std::string role) {
    if (!file.empty() && !is_StandardStream(file)) kept_.push_back({file, std::move(role)});
    return *this;
}

OutputRule& OutputRule::project(QJ_Language_AddIn::FileEnvironment& env) {
    // Every file of the environment is kept under the same role text.
    for (std::string& f : env.files()) kept_.push_back({std::move(f), "a file of the project"});
    return *this;
}

void OutputRule::check(const std::string& output, const std::string& option) const {
    if (output.empty() || is_StandardStream(output)) return;
    for (const Kept& k : kept_)
        if (same_File(output, k.file))
            throw CommandFailure{option + " " + output + ": refused: that is " + k.role + " (" + k.file +
                                     "), which this command never writes over; name another file",
                                 QJ_Language::Category::Usage};
}

}  // namespace qjlang
