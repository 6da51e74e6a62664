// The saves of FileIO.h, whole or streamed, single or in a batch, built on
// the platform's part (SaveCalls.h).
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "Rollback.h"
#include "SaveCalls.h"
#include "qj/HashTable.h"

namespace qj::save {

namespace {
constexpr std::string_view kTemporaryMark = ".qjsave-";
}  // namespace

std::string temporary_Name(std::string_view file_name, unsigned long pid) {
    // Unpredictable per process, distinct per file; the exclusive create
    // settles the rest. (An entropy read per file would cost more than a
    // small file's write.)
    static std::atomic<std::uint64_t> serial{qj::process_Seed()};
    const std::uint64_t n = serial.fetch_add(0x9E3779B97F4A7C15ull) & 0xffffffffull;
    std::string name = ".";
    name += file_name;
    name += kTemporaryMark;
    name += std::to_string(pid);
    name += '-';
    name += std::to_string(n);
    return name;
}

unsigned long temporary_Maker(std::string_view entry) {
    if (entry.size() < kTemporaryMark.size() + 4 || entry[0] != '.') return 0;
    const std::size_t mark = entry.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark < 2) return 0;
    const std::string_view rest = entry.substr(mark + kTemporaryMark.size());
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash > 9) return 0;
    unsigned long pid = 0;
    for (std::size_t i = 0; i < dash; ++i) {
        if (rest[i] < '0' || rest[i] > '9') return 0;
        pid = pid * 10 + static_cast<unsigned long>(rest[i] - '0');
    }
    return pid;
}

}  // namespace qj::save

namespace qj {

std::string save::folder_Of(const std::string& target) {
#ifdef _WIN32
    constexpr std::string_view kSeparators = "/\\";
#else
    constexpr std::string_view kSeparators = "/";
#endif
    const std::size_t last = target.find_last_of(kSeparators);
    if (last == std::string::npos) return ".";
    return last == 0 ? target.substr(0, 1) : target.substr(0, last);
}

namespace {

using save::discard;
using save::folder_Of;
using save::SavePlan;
using save::Temporary;

// One file's save once its checks passed: a temporary to fill, or (no
// temporary) the file itself to rewrite once the whole content is known.
struct SingleSave {
    SavePlan plan;
    Temporary tmp;
    std::optional<Failure> why;  // the temporary's failure that led to writing in place
};

// A folder's change time as this process last left it after a save: while
// it stays so, no other writer can have left a temporary there since the
// last pass, so a program saving many files into one folder pays for one
// pass, not one per file.
std::mutex g_folders_mutex;
std::unordered_map<std::string, std::int64_t> g_folders_left;

std::int64_t folder_Stamp(const std::string& folder) {
    const FileStamp s = stamp_File(folder);
    return s.exists ? s.modified_ns : -1;
}

void note_FolderLeft(const std::string& folder) {
    const std::int64_t stamp = folder_Stamp(folder);
    std::lock_guard lock(g_folders_mutex);
    g_folders_left[folder] = stamp;
}

void remove_StaleTemporariesIfChanged(const std::string& folder) {
    {
        std::lock_guard lock(g_folders_mutex);
        const auto it = g_folders_left.find(folder);
        if (it != g_folders_left.end() && it->second == folder_Stamp(folder)) return;
    }
    save::remove_StaleTemporaries(folder);
}

// Puts a filled temporary in place; the folder is then as this process left it.
Status finish_Saved(Temporary& tmp, const SavePlan& plan, const std::string& path) {
    Status done = save::finish_Temporary(tmp, plan, path);
    if (done) note_FolderLeft(folder_Of(plan.target));
    return done;
}

Result<SingleSave> begin_Save(const std::string& path) {
    auto plan = save::plan_Save(path);
    if (!plan) return plan.error();
    SingleSave s{std::move(plan).value(), {}, {}};
    if (s.plan.in_place) return s;
    remove_StaleTemporariesIfChanged(folder_Of(s.plan.target));
    bool folder_refused = false;
    auto tmp = save::create_Temporary(s.plan, path, folder_refused);
    if (!tmp) {
        // A temporary that cannot be made (or cannot carry the owner): an
        // existing file is then written in place.
        const bool owner = tmp.error().system_error == EPERM;
        if (!s.plan.exists || !(folder_refused || owner)) return tmp.error();
        s.why = tmp.error();
        return s;
    }
    s.tmp = std::move(tmp).value();
    return s;
}

// The end of an in-place save; the error says so when the temporary failed first.
Status finish_InPlace(const SingleSave& s, std::string_view bytes, const std::string& path) {
    Status done = rollback::rewrite_Kept(s.plan.target, bytes, path);
    if (done || !s.why) return done;
    Failure f = *s.why;
    f.message += "; writing in place failed too: " + done.error().message;
    return f;
}

// Pieces smaller than this are gathered before they reach the temporary.
constexpr std::size_t kWriteBuffer = std::size_t{1} << 20;

}  // namespace

Status write_FileAtomic(const std::string& path, std::string_view bytes) {
    auto s = begin_Save(path);
    if (!s) return s.error();
    if (s->tmp.fd < 0) return finish_InPlace(*s, bytes, path);
    if (Status w = save::write_All(s->tmp.fd, bytes, path); !w) return discard(s->tmp, w.error());
    return finish_Saved(s->tmp, s->plan, path);
}

Status check_Saveable(const std::string& path) {
    auto s = begin_Save(path);
    if (!s) return s.error();
    if (s->tmp.fd >= 0) {
        discard(s->tmp, Failure{});
        return Ok{};
    }
    auto fd = save::open_ForRewrite(s->plan.target, path);
    if (!fd) return fd.error();
    return save::close_Rewritten(*fd, path);
}

struct AtomicFileWriter::Save {
    std::string path;
    SingleSave save;
    std::string buffer;              // pending pieces; the whole content when in place
    std::optional<Failure> failure;  // kept once a step failed: the save is over
    bool committed = false;

    Status stop(Failure f) {
        discard(save.tmp, Failure{});
        std::string().swap(buffer);
        failure = f;
        return f;
    }
    Status flush() {
        if (buffer.empty()) return Ok{};
        Status w = save::write_All(save.tmp.fd, buffer, path);
        buffer.clear();
        return w ? w : stop(w.error());
    }
};

AtomicFileWriter::AtomicFileWriter() = default;
AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&&) noexcept = default;

AtomicFileWriter& AtomicFileWriter::operator=(AtomicFileWriter&& other) noexcept {
    if (this != &other) {
        if (save_) discard(save_->save.tmp, Failure{});
        save_ = std::move(other.save_);
    }
    return *this;
}

AtomicFileWriter::~AtomicFileWriter() {
    if (save_) discard(save_->save.tmp, Failure{});
}

Status AtomicFileWriter::open(const std::string& path) {
    if (save_ && !save_->committed && !save_->failure) {
        Failure f = fail(ErrorCategory::Usage, "another save is still open");
        f.file = path;
        return f;
    }
    auto s = begin_Save(path);
    if (!s) return s.error();
    save_ = std::make_unique<Save>(Save{path, std::move(s).value(), {}, {}, false});
    return Ok{};
}

Status AtomicFileWriter::write(std::string_view bytes) {
    if (!save_ || save_->committed) return fail(ErrorCategory::Usage, "no save is open");
    Save& s = *save_;
    if (s.failure) return *s.failure;
    if (s.save.tmp.fd < 0 || s.buffer.size() + bytes.size() <= kWriteBuffer) {
        s.buffer.append(bytes);
        return Ok{};
    }
    if (Status f = s.flush(); !f) return f;
    if (bytes.size() < kWriteBuffer) {
        s.buffer.append(bytes);
        return Ok{};
    }
    Status w = save::write_All(s.save.tmp.fd, bytes, s.path);
    return w ? w : s.stop(w.error());
}

Status AtomicFileWriter::commit() {
    if (!save_ || save_->committed) return fail(ErrorCategory::Usage, "no save is open");
    Save& s = *save_;
    if (s.failure) return *s.failure;
    if (s.save.tmp.fd < 0) {
        Status done = finish_InPlace(s.save, s.buffer, s.path);
        std::string().swap(s.buffer);
        if (!done) return s.stop(done.error());
    } else {
        if (Status f = s.flush(); !f) return f;
        if (Status done = finish_Saved(s.save.tmp, s.save.plan, s.path); !done) return s.stop(done.error());
    }
    s.committed = true;
    return Ok{};
}

AtomicWriteBatch::~AtomicWriteBatch() {
    for (const Pending& p : pending_)
        if (!p.temporary.empty()) save::remove_Pending(p.temporary);
}

Status AtomicWriteBatch::add(const std::string& path, std::string_view bytes) {
    auto plan = save::plan_Save(path);
    if (!plan) return plan.error();
    bool folder_refused = false;
    Result<Temporary> tmp = Failure{};
    // Stale temporaries are removed at commit, one pass per folder.
    if (!plan->in_place) {
        tmp = save::create_Temporary(*plan, path, folder_refused);
        if (tmp)
            if (Status w = save::write_All(tmp->fd, bytes, path); !w) tmp = discard(*tmp, w.error());
    }
    if (plan->in_place || (!tmp && plan->exists && (folder_refused || tmp.error().system_error == EPERM))) {
        // Written in place at commit, after every temporary is ready.
        pending_.push_back({path, plan->target, std::string(), std::string(bytes)});
        return Ok{};
    }
    if (!tmp) return tmp.error();
    if (Status closed = save::close_Pending(*tmp, path); !closed) return closed;
    pending_.push_back({path, plan->target, tmp->path, std::string()});
    return Ok{};
}

std::optional<Result<std::string>> AtomicWriteBatch::pending_Bytes(const std::string& path) const {
    for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
        if (it->path != path) continue;
        if (it->temporary.empty()) return Result<std::string>(it->bytes);
        return read_File(it->temporary);
    }
    return std::nullopt;
}

Status AtomicWriteBatch::commit() {
    std::vector<std::pair<std::string, std::string>> temporaries;
    for (const Pending& p : pending_)
        if (!p.temporary.empty()) temporaries.emplace_back(p.path, p.temporary);
    if (Status flushed = save::flush_Pending(temporaries); !flushed) return flushed;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const Pending& p = pending_[i];
        Status done = Ok{};
        if (p.temporary.empty()) {
            auto plan = save::plan_Save(p.path);
            done = plan ? rollback::rewrite_Kept(plan->target, p.bytes, p.path) : Status(plan.error());
        } else {
            done = save::put_Pending(p.temporary, p.target, p.path);
        }
        if (!done) {
            // What failed stays pending, with its temporary: a later commit
            // tries it again, and its content can still be read back.
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(i));
            return done;
        }
    }
    // One pass per folder over the temporaries that killed saves left.
    std::unordered_set<std::string> folders;
    for (const Pending& p : pending_) folders.insert(folder_Of(p.target));
    for (const std::string& folder : folders) {
        save::remove_StaleTemporaries(folder);
        note_FolderLeft(folder);
    }
    pending_.clear();
    return Ok{};
}

}  // namespace qj
