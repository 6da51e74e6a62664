/*
 * Keeps the text right-aligned in one heap buffer and grows it towards the front. start_ moves
 * down as entries are prepended, and end_ stays at capacity_ except after trim_Blanks.
 */
#include "engine/logs/NewestFirstLog.h"

#include <algorithm>
#include <cstring>

namespace QJ_Language_AddIn {

void NewestFirstLog::make_Room(std::size_t bytes) {
    // There is room when the free bytes before start_ cover the new bytes.
    if (bytes <= start_) return;
    // For example, 100 bytes of text and a 30-byte entry give max(256, 260, capacity_).
    grow_To(std::max<std::size_t>({256, 2 * (size() + bytes), capacity_}));
}

void NewestFirstLog::reserve(std::size_t bytes) {
    if (bytes > capacity_) grow_To(bytes);
}

void NewestFirstLog::grow_To(std::size_t capacity) {
    const std::size_t used = size();
    std::unique_ptr<char[]> grown(new char[capacity]);  // uninitialised on purpose
    // The old text is copied to the end of the new buffer, which is why start_ is capacity - used.
    if (used > 0) std::memcpy(grown.get() + capacity - used, buffer_.get() + start_, used);
    buffer_ = std::move(grown);
    capacity_ = capacity;
    end_ = capacity;
    start_ = capacity - used;
}

void NewestFirstLog::prepend(std::string_view entry) {
    // An empty entry into an empty log adds nothing; into a non-empty log it still adds a CR LF.
    if (entry.empty() && empty()) return;
    const bool first = empty();
    // The CR LF goes after the new entry, between it and the older text; the first entry gets
    // none.
    const std::size_t bytes = entry.size() + (first ? 0 : 2);
    make_Room(bytes);
    start_ -= bytes;
    if (!entry.empty()) std::memcpy(buffer_.get() + start_, entry.data(), entry.size());
    if (!first) {
        buffer_[start_ + entry.size()] = '\r';
        buffer_[start_ + entry.size() + 1] = '\n';
    }
}

void NewestFirstLog::clear() {
    start_ = end_ = capacity_;
}

void NewestFirstLog::trim_Blanks() {
    while (start_ < end_ && buffer_[start_] == ' ') ++start_;
    while (end_ > start_ && buffer_[end_ - 1] == ' ') --end_;
}

}  // namespace QJ_Language_AddIn
