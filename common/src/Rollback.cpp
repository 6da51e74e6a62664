// The rollback copies of saves written in place (Rollback.h): the copy's
// record, where it goes, and putting it back. Written once over the
// platform's calls (RollbackCalls.h, SaveCalls.h, ReadCalls.h, InPlaceCalls.h).
#include "Rollback.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "InPlaceCalls.h"
#include "ReadCalls.h"
#include "RollbackCalls.h"
#include "SaveCalls.h"
#include "qj/InPlaceWrite.h"

namespace qj::rollback {
namespace {

// A copy is a short text header, then the file's old content as it was:
//   qj rollback copy 1 / process N / device N / inode N / size N / file PATH / (blank line)
// A copy is renamed into place whole, so one that is there is complete.
constexpr std::string_view kMagic = "qj rollback copy 1\n";
constexpr std::string_view kSuffix = ".qjrollback";
constexpr std::size_t kHeaderLimit = 64 * 1024;
constexpr std::size_t kPiece = std::size_t{1} << 20;

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

struct Record {
    std::uint64_t process = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;  // of the old content
    std::string file;
    std::size_t header = 0;  // bytes before the content
};

std::string header_Of(const Record& r) {
    std::string h(kMagic);
    h += "process " + std::to_string(r.process) + "\ndevice " + std::to_string(r.device) + "\ninode " +
         std::to_string(r.inode) + "\nsize " + std::to_string(r.size) + "\nfile " + r.file + "\n\n";
    return h;
}

// A copy is named after the file's identity, so that a reader finds it
// through any of the file's names in that folder, and in the folder beside
// the temporary files through any name at all.
std::string copy_Name(const FileStamp& id) {
    return ".qj-" + std::to_string(id.device) + "-" + std::to_string(id.inode) + std::string(kSuffix);
}

std::string beside_Copy(const std::string& target, const FileStamp& id) {
    return save::folder_Of(target) + kSeparator + copy_Name(id);
}

std::string spare_Copy(const std::string& spare, const FileStamp& id) {
    return spare + kSeparator + copy_Name(id);
}

// The copies this process is writing: a reader in this process meets its
// own living save there, not a killed one that had the same process number.
std::mutex g_mutex;
std::set<std::string> g_writing;

bool is_OwnSave(const std::string& copy) {
    std::lock_guard lock(g_mutex);
    return g_writing.count(copy) > 0;
}

// --- the test hook: a save killed at a chosen point -------------------------

// QJ_TEST_KILL_SAVE=copy:N ends the process once N bytes of the old content
// reached the copy, rewrite:N once N bytes of a rewrite reached the file,
// kept once the new content is flushed but the copy is not yet removed.
struct KillPoint {
    enum Stage { None, Copy, Rewrite, Kept } stage = None;
    std::uint64_t after = 0;
};

KillPoint kill_Point() {
    const char* v = std::getenv("QJ_TEST_KILL_SAVE");
    if (!v) return {};
    const std::string_view s(v);
    KillPoint k;
    std::string_view count;
    if (s == "kept") return {KillPoint::Kept, 0};
    if (s.substr(0, 5) == "copy:") {
        k.stage = KillPoint::Copy;
        count = s.substr(5);
    } else if (s.substr(0, 8) == "rewrite:") {
        k.stage = KillPoint::Rewrite;
        count = s.substr(8);
    } else {
        return {};
    }
    if (std::from_chars(count.data(), count.data() + count.size(), k.after).ec != std::errc()) return {};
    return k;
}

// Writes through to the file until the budget is spent, then ends the process.
struct KillingCalls : RewriteCalls {
    std::uint64_t left = 0;
    ssize_t write_At(int fd, const char* data, std::size_t size, std::uint64_t offset) override {
        if (left == 0) calls::end_Abruptly();
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(size, left));
        const ssize_t done = RewriteCalls::write_At(fd, data, n, offset);
        if (done > 0) left -= static_cast<std::uint64_t>(done);
        if (left == 0) calls::end_Abruptly();
        return done;
    }
};

Status rewrite(int fd, std::string_view bytes, const std::string& path, const KillPoint& kill) {
    if (kill.stage != KillPoint::Rewrite) return rewrite_InPlace(fd, bytes, path);
    KillingCalls calls;
    calls.left = kill.after;
    return rewrite_InPlace(fd, bytes, path, calls);
}

// --- writing a copy -----------------------------------------------------------

// The old content of the open file, after the header, into a new file at
// `copy`: through a temporary renamed over it once flushed, readable by
// this user alone, and the folder flushed too.
Status write_Copy(int fd, const Record& r, const std::string& copy, const std::string& path,
                  const KillPoint& kill) {
    auto plan = save::plan_Save(copy);
    if (!plan) return plan.error();
    plan->exists = false;  // a left-over copy is replaced, not taken as a model
    plan->in_place = false;
    // Temporaries of copies that killed saves left go first: an in-place
    // save never passes through the sweep of saves by rename.
    save::remove_StaleTemporaries(save::folder_Of(copy));
    bool refused = false;
    auto tmp = save::create_Temporary(*plan, copy, refused);
    if (!tmp) return tmp.error();
    calls::keep_Private(tmp->fd);
    if (Status w = save::write_All(tmp->fd, header_Of(r), copy); !w) return save::discard(*tmp, w.error());
    std::vector<char> piece(static_cast<std::size_t>(std::min<std::uint64_t>(r.size, kPiece)));
    for (std::uint64_t at = 0; at < r.size;) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(r.size - at, kPiece));
        const long long n = inplace::read_At(fd, piece.data(), want, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            return save::discard(*tmp,
                                 inplace::rewrite_Failure(path, "cannot read the file to keep a copy of it",
                                                          n < 0 ? errno : EIO));
        const auto got = static_cast<std::size_t>(n);
        if (kill.stage == KillPoint::Copy && at + got >= kill.after) {
            (void)save::write_All(tmp->fd, std::string_view(piece.data(), kill.after - at), copy);
            calls::end_Abruptly();
        }
        if (Status w = save::write_All(tmp->fd, std::string_view(piece.data(), got), copy); !w)
            return save::discard(*tmp, w.error());
        at += got;
    }
    if (Status put = save::finish_Temporary(*tmp, *plan, copy); !put) return put;
    calls::flush_Folder(save::folder_Of(copy));
    return Ok{};
}

// Beside the file where its folder takes one, else beside the temporary files.
Result<std::string> keep_Copy(int fd, const Record& r, const FileStamp& id, const std::string& path,
                              const KillPoint& kill) {
    const std::string beside = beside_Copy(r.file, id);
    const Status first = write_Copy(fd, r, beside, path, kill);
    if (first) return beside;
    const std::string spare = calls::spare_Folder(true);
    Failure why = first.error();
    why.message = "cannot keep a copy of the old content before writing the file in place (beside it: " +
                  first.error().describe();
    if (spare.empty()) {
        why.message += "; and there is no folder for it beside the temporary files)";
        return why;
    }
    const std::string other = spare_Copy(spare, id);
    const Status second = write_Copy(fd, r, other, path, kill);
    if (second) return other;
    why.message += "; beside the temporary files: " + second.error().describe() + ")";
    return why;
}

// --- reading a copy -----------------------------------------------------------

Failure damaged(const std::string& copy, const std::string& why) {
    return fail(ErrorCategory::Malformed, "damaged rollback copy (" + why + ")", copy);
}

bool take_Number(std::string_view line, std::string_view key, std::uint64_t& into) {
    if (line.substr(0, key.size()) != key || line.size() == key.size() || line[key.size()] != ' ')
        return false;
    const std::string_view digits = line.substr(key.size() + 1);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), into);
    return ec == std::errc() && end == digits.data() + digits.size();
}

// The header of the copy at `copy`, checked against the copy's size.
Result<Record> read_Header(const std::string& copy) {
    auto opened =
        read::open_Checked(copy, std::numeric_limits<std::uint64_t>::max(), HandedPipes::Refused, nullptr);
    if (!opened) return opened.error();
    std::string head(static_cast<std::size_t>(std::min<std::uint64_t>(opened->stamp.size, kHeaderLimit)),
                     '\0');
    std::size_t have = 0;
    while (have < head.size()) {
        auto n = read::read_Some(opened->fd, head.data() + have, head.size() - have, copy);
        if (!n) {
            read::close_File(opened->fd);
            return n.error();
        }
        if (n.value() == 0) break;
        have += n.value();
    }
    read::close_File(opened->fd);
    head.resize(have);
    const std::size_t end = head.find("\n\n");
    if (head.substr(0, kMagic.size()) != kMagic || end == std::string::npos)
        return damaged(copy, "no header");
    Record r;
    r.header = end + 2;
    std::string_view rest(head.data() + kMagic.size(), end + 1 - kMagic.size());
    int found = 0;
    while (!rest.empty()) {
        const std::size_t eol = rest.find('\n');
        const std::string_view line = rest.substr(0, eol);
        rest.remove_prefix(eol + 1);
        if (take_Number(line, "process", r.process) || take_Number(line, "device", r.device) ||
            take_Number(line, "inode", r.inode) || take_Number(line, "size", r.size))
            ++found;
        else if (line.substr(0, 5) == "file ")
            r.file = std::string(line.substr(5)), ++found;
        else
            return damaged(copy, "unknown line");
    }
    if (found != 5) return damaged(copy, "a field is missing");
    if (opened->stamp.size - r.header != r.size || opened->stamp.size < r.header)
        return damaged(copy, "its size is not the one its header gives");
    return r;
}

Result<std::string> read_Content(const std::string& copy, const Record& r) {
    auto opened =
        read::open_Checked(copy, std::numeric_limits<std::uint64_t>::max(), HandedPipes::Refused, nullptr);
    if (!opened) return opened.error();
    std::string all(r.header + static_cast<std::size_t>(r.size), '\0');
    std::size_t have = 0;
    while (have < all.size()) {
        auto n = read::read_Some(opened->fd, all.data() + have, all.size() - have, copy);
        if (!n || n.value() == 0) {
            read::close_File(opened->fd);
            return n ? damaged(copy, "shorter than its header gives") : n.error();
        }
        have += n.value();
    }
    read::close_File(opened->fd);
    all.erase(0, r.header);
    return all;
}

// Writes the copy's content back into the open file.
Status put_Back(int fd, const std::string& copy, const Record& r, const std::string& path) {
    auto old = read_Content(copy, r);
    if (!old) return old.error();
    return rewrite(fd, *old, path, kill_Point());
}

void remove_Copy(const std::string& copy) {
    save::remove_Pending(copy);
    calls::flush_Folder(save::folder_Of(copy));
}

// A refusal of the file the copy belongs to, saying why and where the old content is.
Failure refusal(const std::string& path, const std::string& copy, const std::string& why) {
    Failure f = fail(ErrorCategory::Io,
                     "an interrupted save left this file incomplete; its previous content is kept in " +
                         copy + ", and " + why,
                     path);
    f.system_error = EIO;
    return f;
}

Status settle_With(const std::string& copy, const std::string& target, const FileStamp& id,
                   const std::string& path) {
    auto r = read_Header(copy);
    if (!r) return refusal(path, copy, "that copy cannot be used: " + r.error().describe());
    // A copy of another file that once had this name: the file was replaced since.
    if (r->device != id.device || r->inode != id.inode) {
        remove_Copy(copy);
        return Ok{};
    }
    const bool busy = r->process == calls::this_Process() ? is_OwnSave(copy) : calls::is_Running(r->process);
    if (busy) {
        Failure f = fail(ErrorCategory::Io,
                         "being saved in place by process " + std::to_string(r->process) +
                             "; read it again once that save has ended",
                         path);
        f.system_error = EBUSY;
        return f;
    }
    if (const std::string why = calls::distrust_Of(copy, target); !why.empty())
        return refusal(path, copy, "that copy is not put back: " + why + " (check it, then remove it)");
    auto fd = save::open_ForRewrite(target, path);
    if (!fd) return refusal(path, copy, "putting it back failed: " + fd.error().message);
    Status back = put_Back(*fd, copy, *r, path);
    Status closed = save::close_Rewritten(*fd, path);
    if (back && !closed) back = closed;
    if (!back) return refusal(path, copy, "putting it back failed: " + back.error().message);
    remove_Copy(copy);
    return Ok{};
}

}  // namespace

Status settle(const std::string& path) {
    const FileStamp id = stamp_File(path);
    if (!id.exists) return Ok{};  // the read itself says why
    auto target = calls::resolved(path);
    if (!target) return Ok{};
    std::string copies[2] = {beside_Copy(*target, id), std::string()};
    if (const std::string spare = calls::spare_Folder(false); !spare.empty())
        copies[1] = spare_Copy(spare, id);
    for (const std::string& copy : copies) {
        if (copy.empty() || !stamp_File(copy).exists) continue;
        if (Status s = settle_With(copy, *target, id, path); !s) return s;
    }
    return Ok{};
}

Status rewrite_Kept(const std::string& target, std::string_view bytes, const std::string& path) {
    // A copy that a killed save left is put back before anything else: a new
    // copy must hold the old content, not what the killed save wrote.
    if (Status s = settle(target); !s) return s;
    auto fd = save::open_ForRewrite(target, path);
    if (!fd) return fd.error();
    auto id = read::stamp_Now(*fd, path);
    if (!id) {
        (void)save::close_Rewritten(*fd, path);
        return id.error();
    }
    const KillPoint kill = kill_Point();
    const Record r{calls::this_Process(), id->device, id->inode, id->size, target, 0};
    {
        std::lock_guard lock(g_mutex);
        g_writing.insert(beside_Copy(target, *id));
    }
    auto copy = keep_Copy(*fd, r, *id, path, kill);
    if (copy && *copy != beside_Copy(target, *id)) {
        std::lock_guard lock(g_mutex);
        g_writing.insert(*copy);
    }
    Status done = copy ? rewrite(*fd, bytes, path, kill) : Status(copy.error());
    if (done && kill.stage == KillPoint::Kept) calls::end_Abruptly();
    bool keep = false;
    if (!copy) {
        done.error().message += "; the file was left as it was";
    } else if (!done) {
        // Whatever the rewrite left, the copy puts the old content back.
        auto header = read_Header(*copy);
        Status back = header ? put_Back(*fd, *copy, *header, path) : Status(header.error());
        keep = !back;
        if (keep)
            done.error().message += "; its previous content is kept in " + *copy +
                                    " and is put back by the next read of the file";
        else if (done.error().message.find("as it was") == std::string::npos)
            done.error().message += "; the file was put back as it was";
    }
    if (copy && !keep) remove_Copy(*copy);
    {
        std::lock_guard lock(g_mutex);
        g_writing.erase(beside_Copy(target, *id));
        if (copy) g_writing.erase(*copy);
    }
    Status closed = save::close_Rewritten(*fd, path);
    return done ? closed : done;
}

}  // namespace qj::rollback
