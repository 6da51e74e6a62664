/*
 * Converts a time to local fields, taking the UTC offset from tm_gmtoff.
 */
#include "qj/LocalTime.h"

namespace qj {

LocalTime local_Time(std::time_t t) {
    LocalTime l;
    localtime_r(&t, &l.fields);
    l.utc_offset_seconds = l.fields.tm_gmtoff;
    return l;
}

}  // namespace qj
