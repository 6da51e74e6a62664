#pragma once
// The platform's part of a save (FileSave_posix.cpp, FileSave_win.cpp): the
// checks, the temporary beside the file, putting it in place, and the
// rewrite in place. FileSave.cpp builds the saves of FileIO.h on these.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qj/FileIO.h"

namespace qj::save {

// How a save reaches its file.
struct SavePlan {
    std::string target;  // the file itself, links followed
    bool exists = false;
    bool in_place = false;  // rewrite the file itself (hard links)
    // Of the existing file, for its temporary to carry (POSIX only).
    std::uint32_t mode = 0;
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
};

struct Temporary {
    std::string path;
    int fd = -1;
};

// The folder of a file, taken from the name's bytes (any encoding of it).
std::string folder_Of(const std::string& target);
// The name of a new temporary for the file `file_name` (its name alone),
// made by the process `pid`: ".NAME.qjsave-PID-N", so that the temporaries
// a killed save left can be found again; N is unpredictable per process and
// distinct per call, and the platform creates it exclusively in the
// target's folder (FileSave.cpp).
std::string temporary_Name(std::string_view file_name, unsigned long pid);
// The process that made the temporary called `entry`; 0 when the name is
// not a temporary's. Most names are refused by their first bytes.
unsigned long temporary_Maker(std::string_view entry);

// The checks every save passes before anything is written: links followed,
// only a regular, writable file saved over.
Result<SavePlan> plan_Save(const std::string& path);
// The temporary beside the target, empty. A failure with `folder_refused`
// set means the folder takes no new file; system_error EPERM means the
// file's owner cannot be kept.
Result<Temporary> create_Temporary(const SavePlan& plan, const std::string& path, bool& folder_refused);
Status write_All(int fd, std::string_view bytes, const std::string& path);
// Closes and removes a temporary that will not be put in place.
Failure discard(Temporary& tmp, Failure why);
// Flushes and closes a filled temporary and puts it over the target; the
// temporary is gone afterwards, whatever happened.
Status finish_Temporary(Temporary& tmp, const SavePlan& plan, const std::string& path);
// The existing file itself, opened to be rewritten in place: for reading
// too (its old content is copied first), and for writing.
Result<int> open_ForRewrite(const std::string& target, const std::string& path);
Status close_Rewritten(int fd, const std::string& path);

// A batch: closes a filled temporary that waits for the commit.
Status close_Pending(Temporary& tmp, const std::string& path);
// Makes every waiting temporary durable before the first is put in place;
// each pair is (path as given, temporary).
Status flush_Pending(const std::vector<std::pair<std::string, std::string>>& temporaries);
// Puts a closed, durable temporary over its target; it stays on a failure.
Status put_Pending(const std::string& temporary, const std::string& target, const std::string& path);
void remove_Pending(const std::string& temporary);
// Removes, in one pass over a folder, the temporaries that killed saves
// left there (a living writer's stay).
void remove_StaleTemporaries(const std::string& folder);

}  // namespace qj::save
