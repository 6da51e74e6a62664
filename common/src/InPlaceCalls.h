#pragma once
// The calls an in-place rewrite makes on an open file, one implementation per
// platform. Each answers 0 or an errno value.
#include <cstddef>
#include <cstdint>
#include <string>

#include "qj/Result.h"

namespace qj::inplace {

// The size of the open file, which must be a regular one.
int regular_Size(int fd, std::uint64_t& size);
int set_Size(int fd, std::uint64_t size);
// As pread(2): the count read, 0 at the end, -1 with errno set.
long long read_At(int fd, char* into, std::size_t size, std::uint64_t offset);
int flush(int fd);
Failure rewrite_Failure(const std::string& path, const std::string& what, int err);

}  // namespace qj::inplace
