// A whole file read through the platform's FileReader.
#include <algorithm>

#include "qj/FileIO.h"

namespace qj {

Result<std::string> read_File(const std::string& path, std::uint64_t max_bytes, FileStamp* stamp,
                              HandedPipes pipes) {
    auto reader = FileReader::open(path, max_bytes, stamp, pipes);
    if (!reader) return reader.error();
    std::string data;
    // The size is a hint only: the file may change while read, a pipe has none.
    data.resize(static_cast<std::size_t>(reader->size()) + 1);
    std::size_t have = 0;
    for (;;) {
        if (have == data.size()) data.resize(std::max<std::size_t>(data.size() * 2, 1 << 16));
        auto n = reader->read(data.data() + have, data.size() - have);
        if (!n) return n.error();
        if (n.value() == 0) break;
        have += n.value();
    }
    if (Status same = reader->finish(); !same) return same.error();
    data.resize(have);
    return data;
}

}  // namespace qj
