#pragma once
// Saves written in place keep the old bytes until the new ones are whole:
// before the first byte of the file changes, a copy of its content (the
// rollback copy) is written and flushed beside it, or, where its folder
// takes no new file, in a folder beside the user's temporary files. The copy
// is removed once the new content is flushed. A save killed in between
// leaves the copy, and the next read of the file (or save over it) puts it
// back first, or refuses the file saying why; so a reader gets the old
// content or the new, never a mix.
#include <string>
#include <string_view>

#include "qj/Result.h"

namespace qj::rollback {

// Before a file is read: puts back the content that an interrupted save in
// place kept, or says why the file cannot be trusted. Nothing to do is Ok.
Status settle(const std::string& path);

// The in-place save of the existing file `target` (links followed) with its
// rollback copy; `path` names the file in errors.
Status rewrite_Kept(const std::string& target, std::string_view bytes, const std::string& path);

}  // namespace qj::rollback
