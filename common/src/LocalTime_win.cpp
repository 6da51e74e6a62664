#include "qj/LocalTime.h"

namespace qj {

LocalTime local_Time(std::time_t t) {
    LocalTime l;
    localtime_s(&l.fields, &t);
    // The local fields read as if they were UTC, less the moment itself.
    std::tm copy = l.fields;
    l.utc_offset_seconds = static_cast<long>(_mkgmtime(&copy) - t);
    return l;
}

}  // namespace qj
