#pragma once
// The platform's detector: its own name for the encoding of the bytes, or
// an empty string when it has none (CodepageDetection_posix.cpp,
// CodepageDetection_win.cpp).
#include <string>
#include <string_view>

namespace qj::detection {

std::string detector_Answer(std::string_view bytes);

}  // namespace qj::detection
