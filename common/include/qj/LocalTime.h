#pragma once
// The local calendar time of a moment, and its distance from UTC, as the
// platform's time-zone rules give them.
#include <ctime>

namespace qj {

struct LocalTime {
    std::tm fields{};
    long utc_offset_seconds = 0;  // east of UTC positive
};

LocalTime local_Time(std::time_t t);

}  // namespace qj
