/*
 * Runs one recorded case of the profile functions and reports the first way it differs from the
 * recording. run_Steps reads ops.txt line by line and splits each line into tab-separated fields,
 * which decode_Field turns into strings or null. It calls profile_GetString or profile_WriteString
 * on a copy of input.ini kept in a TempDir. Each result, rendered with escape_Bytes, is compared
 * with the matching line of expected.txt. After the last operation the file is compared with
 * after.ini, or checked to be gone when after.absent exists. An empty difference means the case
 * passed; run_Case wraps it in a CaseResult and turns any exception into an "error:" difference,
 * while list_Cases finds the folders to feed it.
 */
#include "commands/ProfileCases.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sstream>

#include "QJ_Language/Codepage.h"
#include "QJ_Language/Profile.h"
#include "qj/Ascii.h"
#include "qj/FileIO.h"
#include "qj/PathText.h"
#include "qj/Process.h"

namespace qjlang {

namespace fs = std::filesystem;

namespace {

// Splits at every sep and keeps empty pieces, so the result always has at least one element: ""
// gives {""} and "a\tb\t" gives {"a", "b", ""}.
std::vector<std::string> split(std::string_view s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t p = s.find(sep, start);
        if (p == std::string_view::npos) {
            parts.emplace_back(s.substr(start));
            return parts;
        }
        parts.emplace_back(s.substr(start, p - start));
        start = p + 1;
    }
}

// Returns no lines when the file cannot be read, so a missing expected.txt reads as empty. Only
// the one empty last piece left by a final newline is dropped: "a\nb\n" gives {"a", "b"}, while
// "a\n\n" gives {"a", ""}.
std::vector<std::string> read_Lines(const fs::path& file) {
    auto r = qj::read_File(qj::text_Of(file));
    if (!r.ok()) return {};
    std::vector<std::string> lines = split(r.value(), '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// "~" is a null pointer; "\\" a backslash; "\xHH" one byte.
std::optional<std::string> decode_Field(const std::string& field) {
    // Only the whole field "~" means null; a "~" inside a longer field is an ordinary byte.
    if (field == "~") return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 1 < field.size() && field[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] == 'x' &&
                   qj::hex_Digit(field[i + 2]) >= 0 && qj::hex_Digit(field[i + 3]) >= 0) {
            // Both characters after "\x" must be hex digits, otherwise the backslash is copied as
            // an ordinary byte and scanning goes on. For example, "\x41" becomes the single byte
            // 'A', while a truncated "\x4" stays as written.
            out += static_cast<char>(qj::hex_Digit(field[i + 2]) * 16 + qj::hex_Digit(field[i + 3]));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// Writes bytes in the escapes decode_Field reads, with uppercase hex, so results compare as text
// with expected.txt. Decoding the output gives the same bytes back, except that a lone "~" would
// decode to null.
std::string escape_Bytes(std::string_view bytes) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '\\') {
            out += "\\\\";
        } else if (b >= 0x20 && b <= 0x7E) {
            out += ch;
        } else {
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
    return out;
}

// The Windows functions take C strings: a field is seen up to its first NUL.
const char* view(const std::optional<std::string>& s) {
    return s ? s->c_str() : nullptr;
}

std::string compare_Files(const std::string& expected, const std::string& actual) {
    // i ends at the first differing byte, or at the shorter length when one file is a prefix of
    // the other. substr(i, 24) then shows up to 24 bytes from there, which is an empty excerpt for
    // the file that ended.
    const std::size_t n = std::min(expected.size(), actual.size());
    std::size_t i = 0;
    while (i < n && expected[i] == actual[i]) ++i;
    std::ostringstream s;
    s << "file after the operations differs at byte " << i << " (expected " << expected.size()
      << " bytes, got " << actual.size() << "): expected '" << escape_Bytes(expected.substr(i, 24))
      << "', got '" << escape_Bytes(actual.substr(i, 24)) << "'";
    return s.str();
}

// Leaves path empty when the folder cannot be made, which run_Steps checks. The destructor removes
// the folder and everything in it, and ignores errors through ec.
struct TempDir {
    fs::path path;
    TempDir() {
        if (std::string made = qj::make_TempFolder("qj-profile-case"); !made.empty()) path = qj::path_Of(made);
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// Returns the first difference as text, or an empty string when every operation and the final file
// match. When both after.ini and after.absent exist, after.absent decides.
std::string run_Steps(const fs::path& dir) {
    if (!fs::exists(dir / "ops.txt")) return "no ops.txt";
    const std::vector<std::string> ops = read_Lines(dir / "ops.txt");
    const std::vector<std::string> expected = read_Lines(dir / "expected.txt");
    const bool after_absent = fs::exists(dir / "after.absent");
    if (!after_absent && !fs::exists(dir / "after.ini")) return "neither after.ini nor after.absent";

    TempDir tmp;
    if (tmp.path.empty()) return "cannot create a temporary folder";
    const std::string file = qj::text_Of(tmp.path / "test.ini");
    // Without input.ini the operations start with no file at test.ini.
    if (fs::exists(dir / "input.ini")) {
        auto input = qj::read_File(qj::text_Of(dir / "input.ini"));
        if (!input.ok()) return "cannot read input.ini: " + input.error().describe();
        if (!qj::write_FileAtomic(file, input.value()).ok()) return "cannot copy input.ini";
    }

    // The cases were recorded with this code page.
    QJ_Language::Codepage::set_Default("windows-1252");
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const std::vector<std::string> f = split(ops[i], '\t');
        std::string got;
        // split always yields at least one field, so f[0] exists even for an empty ops line. A
        // wrong field count falls through to the parse error below.
        if (f[0] == "get" && f.size() == 5) {
            // std::stoul throws on a non-number, and run_Case reports that as an error difference.
            const unsigned long size = std::stoul(f[4]);
            if (size > (1ul << 24)) return "op " + std::to_string(i + 1) + ": buffer size too large";
            // The buffer starts filled with a non-zero byte, as in the recording.
            std::string buffer(size + 1, '\xCC');
            const auto sec = decode_Field(f[1]), key = decode_Field(f[2]), dflt = decode_Field(f[3]);
            const std::uint32_t n = QJ_Language::profile_GetString(
                view(sec), view(key), view(dflt), buffer.data(), static_cast<std::uint32_t>(size), file);
            if (n > size) return "op " + std::to_string(i + 1) + ": count beyond the buffer";
            got = "get\t" + std::to_string(n) + "\t" + escape_Bytes(std::string_view(buffer).substr(0, n));
            // The extra byte at index size lies outside the count passed to the function. If it no
            // longer holds the fill byte, the function wrote past the buffer.
            if (buffer[size] != '\xCC') return "op " + std::to_string(i + 1) + ": wrote beyond the buffer";
        } else if (f[0] == "put" && f.size() == 4) {
            const auto sec = decode_Field(f[1]), key = decode_Field(f[2]), value = decode_Field(f[3]);
            got = std::string("put\t") +
                  (QJ_Language::profile_WriteString(view(sec), view(key), view(value), file) ? "1" : "0");
        } else {
            return "op " + std::to_string(i + 1) + ": cannot parse '" + ops[i] + "'";
        }
        // This check comes after the operation has run, so the operation's effect on the file has
        // already happened when the case fails here.
        if (i >= expected.size()) return "op " + std::to_string(i + 1) + ": no expected line";
        if (got != expected[i])
            return "op " + std::to_string(i + 1) + " (" + ops[i] + "): expected '" + expected[i] +
                   "', got '" + got + "'";
    }
    // This is reached only when every op matched its line, so a size difference here means
    // expected.txt is longer.
    if (expected.size() != ops.size()) return "expected.txt has more lines than ops.txt";

    const bool exists = fs::exists(qj::path_Of(file));
    // With after.absent the case passes only when no file was left at test.ini.
    if (after_absent) return exists ? "the file exists after the operations, expected none" : "";
    if (!exists) return "the file does not exist after the operations";
    auto want = qj::read_File(qj::text_Of(dir / "after.ini"));
    auto have = qj::read_File(file);
    if (!want.ok() || !have.ok()) return "cannot read the file after the operations";
    if (want.value() != have.value()) return compare_Files(want.value(), have.value());
    return "";
}

}  // namespace

// A folder that cannot be listed gives an empty vector, because ec absorbs the error. Sorting the
// full paths of one folder orders the cases by folder name.
std::vector<fs::path> list_Cases(const fs::path& dir) {
    std::vector<fs::path> cases;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_directory() && fs::exists(e.path() / "ops.txt")) cases.push_back(e.path());
    std::sort(cases.begin(), cases.end());
    return cases;
}

CaseResult run_Case(const fs::path& case_dir) {
    CaseResult r;
    r.name = qj::text_Of(case_dir.filename());
    // Exceptions from the steps, such as std::stoul on a bad size, become an "error:" difference,
    // so one broken case does not stop the run.
    try {
        r.difference = run_Steps(case_dir);
    } catch (const std::exception& e) {
        r.difference = std::string("error: ") + e.what();
    }
    r.passed = r.difference.empty();
    return r;
}

}  // namespace qjlang
