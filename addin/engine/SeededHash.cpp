/*
 * Computes the hash seed once per process, on first call: two random_device draws, one shifted
 * into the high half, XORed with the steady clock's count.
 */
#include "engine/SeededHash.h"

#include <chrono>
#include <random>

namespace QJ_Language_AddIn {

std::uint64_t process_HashSeed() {
    static const std::uint64_t seed = [] {
        std::random_device rd;
        const auto now =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        return (static_cast<std::uint64_t>(rd()) << 32 ^ rd()) ^ now;
    }();
    return seed;
}

}  // namespace QJ_Language_AddIn
