#pragma once
// A vector of small trivially copyable records with a gap at the place of the
// last insertion or erasure. A run of edits that walks forward through the
// code (the source scan inserting marker lines after each statement) moves
// each record about once, where a plain vector would move every record after
// the edit on each of them.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace QJ_Language_AddIn::vb6 {

template <class T>
class GapVector {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    GapVector() = default;
    explicit GapVector(std::vector<T> items) : data_(std::move(items)), at_(data_.size()) {}

    [[nodiscard]] std::size_t size() const { return data_.size() - gap_; }
    [[nodiscard]] bool empty() const { return size() == 0; }
    T& operator[](std::size_t i) { return data_[i < at_ ? i : i + gap_]; }
    const T& operator[](std::size_t i) const { return data_[i < at_ ? i : i + gap_]; }
    [[nodiscard]] const T& at(std::size_t i) const {
        if (i >= size()) throw std::out_of_range("line out of range");
        return (*this)[i];
    }
    T& back() { return (*this)[size() - 1]; }

    // Room for `n` records in all without a reallocation.
    void reserve(std::size_t n) {
        if (n > size()) make_Room(n - size());
    }
    void push_back(const T& item) { insert(size(), &item, &item + 1); }
    // Puts [first, last) before record i.
    void insert(std::size_t i, const T* first, const T* last) {
        const auto n = static_cast<std::size_t>(last - first);
        if (n == 0) return;
        move_Gap(i);
        make_Room(n);
        std::copy(first, last, data_.begin() + static_cast<std::ptrdiff_t>(at_));
        at_ += n;
        gap_ -= n;
    }
    // Removes records [i, i + n).
    void erase(std::size_t i, std::size_t n) {
        move_Gap(i);
        gap_ += n;
    }

private:
    // The gap begins before record i.
    void move_Gap(std::size_t i) {
        if (i < at_)
            std::memmove(data_.data() + i + gap_, data_.data() + i, (at_ - i) * sizeof(T));
        else if (i > at_)
            std::memmove(data_.data() + at_, data_.data() + at_ + gap_, (i - at_) * sizeof(T));
        at_ = i;
    }
    // A gap of at least n records; it grows with the whole, so that insertions
    // cost amortised constant time per record.
    void make_Room(std::size_t n) {
        if (gap_ >= n) return;
        const std::size_t gap = std::max(n, size() / 2 + 16);
        std::vector<T> grown(size() + gap);
        std::copy(data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>(at_), grown.begin());
        std::copy(data_.begin() + static_cast<std::ptrdiff_t>(at_ + gap_), data_.end(),
                  grown.begin() + static_cast<std::ptrdiff_t>(at_ + gap));
        data_ = std::move(grown);
        gap_ = gap;
    }

    std::vector<T> data_;  // records [0, at_), then gap_ unused places, then the rest
    std::size_t at_ = 0;
    std::size_t gap_ = 0;
};

}  // namespace QJ_Language_AddIn::vb6
