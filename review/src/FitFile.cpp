/*
 * Reads and writes a tab-separated side file kept next to a language file, which records for each
 * control parameter the type, size, font, flags, scale and place of the control showing that text.
 * format_FitFile writes a magic-and-version header line and then one line per entry, sorted by the
 * entry's lower-cased key so the output order is fixed. parse_FitFile reverses this: it checks
 * every field and refuses the whole file at the first bad line, giving that line's number.
 * RoomTable keys entries by the lower-cased parameter, so parameters that differ only in ASCII
 * case share one entry and the last one set wins. read_FitFile treats a missing side file as an
 * empty table.
 */
#include "qj_review/FitFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "qj/Ascii.h"
#include "qj/FileIO.h"
#include "qj/TabFields.h"

namespace qj::review {

namespace {

// The first line must be exactly these two fields, separated by a tab; parse_FitFile refuses any
// other magic or version before it reads a data line.
constexpr std::string_view kMagic = "QJ_FIT";
constexpr std::string_view kVersion = "1";
// The fields every line has; a place (Left, Top, container) follows when
// the writer recorded it.
constexpr std::size_t kFields = 16;
// A side file holds one short line per control text: far below this.
constexpr std::uint64_t kReadLimit = std::uint64_t{256} << 20;

// Lowers ASCII letters byte by byte, so the bytes of non-ASCII UTF-8 characters stay as they are
// and must match exactly.
std::string key_Of(std::string_view parameter) {
    std::string key(parameter);
    for (char& c : key) c = ascii_Lower(c);
    return key;
}

// std::to_chars with no format gives the shortest text that reads back to the same double, so
// read_Number restores the exact value written.
void append_Number(std::string& out, double value) {
    char buffer[32];
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, done.ptr);
}

// The whole field must be consumed, so "12px", an empty field, "nan" and "inf" all fail, and the
// line fails with them.
bool read_Number(std::string_view field, double& value) {
    const auto done = std::from_chars(field.data(), field.data() + field.size(), value);
    return done.ec == std::errc() && done.ptr == field.data() + field.size() && std::isfinite(value);
}

// Only the exact bytes "0" and "1" pass; "true" or " 1" fail.
bool read_Flag(std::string_view field, bool& value) {
    if (field != "0" && field != "1") return false;
    value = field == "1";
    return true;
}

// Always yields one more field than there are tabs: "a\t\tb" gives "a", "", "b", and an empty line
// gives one empty field.
std::vector<std::string_view> split_Tabs(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return out;
        start = tab + 1;
    }
}

Failure line_Failure(const std::string& file, std::uint32_t line, std::string message) {
    Failure f = fail(ErrorCategory::Malformed, std::move(message), file);
    f.line = line;
    return f;
}

}  // namespace

// For example, "app.lng" gives "app.lng.fit".
std::string fit_FileName(std::string_view language_file) {
    return std::string(language_file) + ".fit";
}

// The parameter is kept with its own spelling for writing, but keyed by its lower-cased form;
// setting "form1.caption" after "Form1.Caption" replaces the earlier entry and its spelling.
void RoomTable::set(std::string parameter, ControlRoom room) {
    std::string key = key_Of(parameter);
    rooms_.insert_or_assign(std::move(key), Entry{std::move(parameter), std::move(room)});
}

// The emptiness check skips building a lowered key when nothing could match.
const ControlRoom* RoomTable::find(std::string_view parameter) const {
    if (rooms_.empty()) return nullptr;
    const auto it = rooms_.find(key_Of(parameter));
    return it == rooms_.end() ? nullptr : &it->second.room;
}

// On a shared key the entry from `other` wins; `other` is left empty.
void RoomTable::merge(RoomTable&& other) {
    for (auto& [key, entry] : other.rooms_) rooms_.insert_or_assign(key, std::move(entry));
    other.rooms_.clear();
}

std::string format_FitFile(const RoomTable& table) {
    std::vector<const std::pair<const std::string, RoomTable::Entry>*> order;
    order.reserve(table.size());
    for (const auto& e : table.entries()) order.push_back(&e);
    // Sorting by the lower-cased key makes two writes of the same table produce the same bytes.
    std::sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->first < b->first; });

    std::string out;
    out.reserve(64 + table.size() * 120);
    ((out += kMagic) += '\t') += kVersion;
    out += '\n';
    for (const auto* e : order) {
        const ControlRoom& r = e->second.room;
        qj::append_TabField(out, e->second.parameter);
        out += '\t';
        qj::append_TabField(out, r.type);
        // The field order must match the indexes parse_FitFile reads: width is f[2], height f[3],
        // font name f[4], size f[5], and so on.
        for (double v : {r.width, r.height}) append_Number(out += '\t', v);
        qj::append_TabField(out += '\t', r.font.name);
        append_Number(out += '\t', r.font.size);
        // Bold, italic, auto size, word wrap and multi line become fields 6 to 10, written only as
        // "0" or "1", the spellings read_Flag accepts.
        for (bool b : {r.font.bold, r.font.italic, r.auto_size, r.word_wrap, r.multi_line}) out += b ? "\t1" : "\t0";
        append_Number(out += '\t', r.scale_mode);
        // Left and top are always written, so lines from this writer have 19 fields; the parser
        // also accepts the 16-field lines that lack a place.
        for (double v : {r.scale_width, r.scale_height, r.client_width, r.client_height, r.left, r.top})
            append_Number(out += '\t', v);
        qj::append_TabField(out += '\t', r.container);
        out += '\n';
    }
    return out;
}

// Lines are split on LF and a trailing CR is dropped, so CRLF files read the same; blank lines are
// counted too, so the reported line numbers match the file.
Result<RoomTable> parse_FitFile(std::string_view bytes, const std::string& file_name) {
    RoomTable table;
    std::uint32_t number = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> f = split_Tabs(line);
        // The header must be the first line; an empty first line yields one empty field and is
        // refused.
        if (number == 1) {
            if (f.size() < 2 || f[0] != kMagic)
                return line_Failure(file_name, number, "not a side file of control rooms (no QJ_FIT line)");
            if (f[1] != kVersion)
                return line_Failure(file_name, number,
                                    "version " + std::string(f[1]) + " of the side file is not known here");
            continue;
        }
        if (line.empty()) continue;
        // A short line refuses the whole file; extra fields are allowed, and fields past the 19th
        // are ignored.
        if (f.size() < kFields)
            return line_Failure(
                file_name, number,
                "expected " + std::to_string(kFields) + " fields, found " + std::to_string(f.size()));
        std::string parameter;
        ControlRoom r;
        double mode = 0;
        // The parameter must be non-empty, the font size positive, and the scale mode a whole
        // number from 0 to 7: 3 passes, while 2.5 and 8 fail.
        const bool ok = qj::read_TabField(f[0], parameter) && !parameter.empty() &&
                        qj::read_TabField(f[1], r.type) && read_Number(f[2], r.width) &&
                        read_Number(f[3], r.height) && qj::read_TabField(f[4], r.font.name) &&
                        read_Number(f[5], r.font.size) && r.font.size > 0 && read_Flag(f[6], r.font.bold) &&
                        read_Flag(f[7], r.font.italic) && read_Flag(f[8], r.auto_size) &&
                        read_Flag(f[9], r.word_wrap) && read_Flag(f[10], r.multi_line) &&
                        read_Number(f[11], mode) && mode >= 0 && mode <= 7 && mode == std::floor(mode) &&
                        read_Number(f[12], r.scale_width) && read_Number(f[13], r.scale_height) &&
                        read_Number(f[14], r.client_width) && read_Number(f[15], r.client_height);
        // The place: absent from lines of the first writers, each field read when there.
        const bool place_ok = (f.size() <= 16 || read_Number(f[16], r.left)) &&
                              (f.size() <= 17 || read_Number(f[17], r.top)) &&
                              (f.size() <= 18 || qj::read_TabField(f[18], r.container));
        // No partial table is returned; one bad field refuses everything.
        if (!ok || !place_ok)
            return line_Failure(file_name, number, "a field of the control's room is not understood");
        // The checks above ensure the mode is whole and within range, so this cast is exact.
        r.scale_mode = static_cast<int>(mode);
        if (!is_Sound(r)) return line_Failure(file_name, number, "a size or place of the control's room is out of range");
        // A later line whose parameter matches in any case replaces the earlier one.
        table.set(std::move(parameter), std::move(r));
    }
    // Only zero bytes reach this; a file holding just a header gives an empty table.
    if (number == 0) return line_Failure(file_name, 1, "the side file is empty");
    return table;
}

Result<RoomTable> read_FitFile(std::string_view language_file) {
    const std::string name = fit_FileName(language_file);
    // A missing side file is no failure, and yields the same result as a header-only file.
    if (!stamp_File(name).exists) return RoomTable{};
    Result<std::string> bytes = read_File(name, kReadLimit);
    if (!bytes) return bytes.error();
    return parse_FitFile(bytes.value(), name);
}

Status write_FitFile(std::string_view language_file, const RoomTable& table) {
    return write_FileAtomic(fit_FileName(language_file), format_FitFile(table));
}

}  // namespace qj::review
