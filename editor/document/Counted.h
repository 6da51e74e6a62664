#pragma once
// A count with its noun in the number the count takes: "1 text", "3 texts",
// "0 texts". Every message that counts something says it this way.
#include <cstddef>
#include <string>
#include <string_view>

namespace Babelbox {

[[nodiscard]] inline std::string counted(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace Babelbox
