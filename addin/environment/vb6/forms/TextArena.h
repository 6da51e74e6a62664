#pragma once
// Texts of a designer parse live in blocks that never move, so the views
// handed out stay valid when the vectors of records grow or the designer is
// moved.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace QJ_Language_AddIn::vb6 {

class TextArena {
public:
    explicit TextArena(std::size_t block = 4096) : block_(block) {}

    char* alloc(std::size_t n) {
        if (n > left_) {
            const std::size_t size = std::max(n, block_);
            blocks_.push_back(std::make_unique<char[]>(size));
            cur_ = blocks_.back().get();
            left_ = size;
            block_ = std::min<std::size_t>(block_ * 2, 64 * 1024);
        }
        char* p = cur_;
        cur_ += n;
        left_ -= n;
        return p;
    }

    const char* store(std::string_view s) {
        if (s.empty()) return "";
        char* p = alloc(s.size());
        std::memcpy(p, s.data(), s.size());
        return p;
    }

private:
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* cur_ = nullptr;
    std::size_t left_ = 0;
    std::size_t block_;
};

}  // namespace QJ_Language_AddIn::vb6
