#pragma once
// A log whose text reads newest entry first, entries separated by CR LF,
// without a line break at the end. Putting an entry in front costs the
// entry's length (amortised): the text grows towards the front of a buffer
// that is reallocated by doubling, so a run with a hundred thousand entries
// stays linear. An earlier state of the text is a suffix of the current one.
// The buffer is left uninitialised: pages not yet written cost no memory.
#include <cstddef>
#include <memory>
#include <string_view>

namespace QJ_Language_AddIn {

class NewestFirstLog {
public:
    // The entry goes in front; the text before it follows after CR LF.
    void prepend(std::string_view entry);
    // Room for `bytes` of text in all, so that a long run does not stop to
    // copy a large log while it grows (untouched room costs no memory).
    void reserve(std::size_t bytes);
    void clear();
    // Drops blanks (32) at both ends of the text.
    void trim_Blanks();
    [[nodiscard]] std::string_view text() const { return {buffer_.get() + start_, end_ - start_}; }
    [[nodiscard]] std::size_t size() const { return end_ - start_; }
    [[nodiscard]] bool empty() const { return size() == 0; }

private:
    void make_Room(std::size_t bytes);
    void grow_To(std::size_t capacity);
    std::unique_ptr<char[]> buffer_;  // the text is buffer_[start_, end_)
    std::size_t capacity_ = 0;
    std::size_t start_ = 0;
    std::size_t end_ = 0;
};

}  // namespace QJ_Language_AddIn
