/*
 * Stores entries newest first in one buffer filled from its end. The text lives in buffer_ from
 * start_ to the end, so prepending copies only the new entry and lowers start_. A CRLF follows
 * each new entry when older ones exist.
 */
#include "engine/NewestFirstLog.h"

#include <algorithm>
#include <cstring>

namespace QJ_Language_AddIn {

void NewestFirstLog::make_Room(std::size_t bytes) {
    if (bytes <= start_) return;
    const std::size_t used = size();
    // The capacity is at least 64, double the needed size, and never smaller than before. For
    // example, 100 bytes used plus 30 gives 260.
    const std::size_t capacity = std::max<std::size_t>({64, 2 * (used + bytes), buffer_.size()});
    std::string grown(capacity, '\0');
    std::memcpy(grown.data() + capacity - used, buffer_.data() + start_, used);
    buffer_ = std::move(grown);
    start_ = capacity - used;
}

void NewestFirstLog::prepend(std::string_view entry) {
    // An empty entry on an empty log adds nothing; on a non-empty log it adds an empty line.
    if (entry.empty() && empty()) return;
    const bool first = empty();
    const std::size_t bytes = entry.size() + (first ? 0 : 2);
    make_Room(bytes);
    start_ -= bytes;
    if (!entry.empty()) std::memcpy(buffer_.data() + start_, entry.data(), entry.size());
    if (!first) {
        buffer_[start_ + entry.size()] = '\r';
        buffer_[start_ + entry.size() + 1] = '\n';
    }
}

void NewestFirstLog::clear() {
    start_ = buffer_.size();
}

void NewestFirstLog::trim_Blanks() {
    while (start_ < buffer_.size() && buffer_[start_] == ' ') ++start_;
    std::size_t end = buffer_.size();
    while (end > start_ && buffer_[end - 1] == ' ') --end;
    buffer_.resize(end);
}

}  // namespace QJ_Language_AddIn
