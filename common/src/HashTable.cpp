#include "qj/HashTable.h"

#include <chrono>
#include <random>

namespace qj {

std::uint64_t process_Seed() noexcept {
    static const std::uint64_t seed = [] {
        std::uint64_t s = 0;
        try {
            std::random_device rd;
            s = (std::uint64_t{rd()} << 32) ^ rd();
        } catch (...) {
            // No entropy source: the clock still differs from run to run.
        }
        s ^= static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        return s;
    }();
    return seed;
}

}  // namespace qj
