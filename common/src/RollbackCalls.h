#pragma once
// The platform's part of the rollback copies that in-place saves keep
// (Rollback_posix.cpp, Rollback_win.cpp); Rollback.cpp holds the rule.
#include <cstdint>
#include <string>

#include "qj/Result.h"

namespace qj::rollback::calls {

// Where a copy goes when the file's own folder takes no new file: a folder
// beside the user's temporary files, made when `make` and missing. Empty
// when there is none (or it is not one this process may trust).
std::string spare_Folder(bool make);
// The file a path names, links followed.
Result<std::string> resolved(const std::string& path);
// Makes a folder's entries durable: a copy put in place or removed there.
void flush_Folder(const std::string& folder);
std::uint64_t this_Process();
// Whether the process may still be running (one that cannot be asked is).
bool is_Running(std::uint64_t process);
// A copy of a file's content is readable by its writer alone.
void keep_Private(int fd);
// Empty when whoever made the copy `record` could have written `target`
// itself, so that putting the copy back gives nobody more than they had;
// otherwise why the copy is not trusted.
std::string distrust_Of(const std::string& record, const std::string& target);
// Ends this process at once, as a crash or a kill would (the save's test
// hook).
[[noreturn]] void end_Abruptly();

}  // namespace qj::rollback::calls
