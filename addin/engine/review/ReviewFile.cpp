/*
 * Reads and writes the review list in two encodings chosen by the file name: tab-separated rows
 * with an optional header, or a JSON array of objects. format_Review writes either, with the
 * decision column only when asked. parse_Review hands the text to parse_Tsv or parse_Json, which
 * stop at the first bad row with a Malformed failure naming the file and the line or entry.
 * read_ReviewFile and write_ReviewFile wrap these around the file calls, picking the encoding from
 * the path.
 */
#include "engine/review/ReviewFile.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "qj/Ascii.h"
#include "qj/FileIO.h"
#include "qj/TabFields.h"

namespace QJ_Language_AddIn {

namespace {

using QJ_Language::Category;
using QJ_Language::fail;

// A review list is small: its literals and reasons, one row each.
constexpr std::uint64_t kReviewFileLimit = 64ull * 1024 * 1024;

// The written header; reading compares only its start, so a header that also has the decision
// column is skipped as well.
constexpr std::string_view kHeader = "file\tline\tliteral\treason";

// Undecided writes an empty word, which decision_Of reads back as Undecided.
std::string_view decision_Word(Decision d) {
    switch (d) {
        case Decision::Take:
            return "take";
        case Decision::Hold:
            return "hold";
        default:
            return "";
    }
}

// Case and surrounding spaces or tabs do not count, so " Take " reads as Take. Any other non-empty
// word is refused and `d` is left as it was.
bool decision_Of(std::string_view word, Decision& d) {
    word = qj::trim_SpacesAndTabs(word);
    if (word.empty()) {
        d = Decision::Undecided;
    } else if (qj::equals_NoCase(word, "take")) {
        d = Decision::Take;
    } else if (qj::equals_NoCase(word, "hold")) {
        d = Decision::Hold;
    } else {
        return false;
    }
    return true;
}

QJ_Language::Failure at_Line(std::string message, const std::string& file, long line) {
    QJ_Language::Failure f = fail(Category::Malformed, std::move(message), file);
    f.line = line;
    return f;
}

QJ_Language::Result<std::vector<HeldLiteral>> parse_Tsv(std::string_view text, const std::string& file) {
    std::vector<HeldLiteral> rows;
    // Counts every physical line, the header and blank lines included, so a failure's line is
    // where the row stands in the file.
    long number = 0;
    bool header = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        // Files with CRLF line ends read the same as files with LF ones.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (header) {
            header = false;
            // Only the first line can be the header; on a later line it is read as a row like any
            // other.
            if (qj::starts_WithNoCase(line, kHeader)) continue;  // the header is optional
        }
        if (qj::is_Blank(line)) continue;
        std::vector<std::string_view> fields;
        for (std::size_t from = 0;;) {
            const std::size_t tab = line.find('\t', from);
            // At the last field `tab` is npos, so the length wraps to a huge value and substr
            // takes the rest of the line.
            fields.push_back(line.substr(from, tab - from));
            if (tab == std::string_view::npos) break;
            from = tab + 1;
        }
        if (fields.size() < 4 || fields.size() > 5)
            return at_Line(
                "expected 4 or 5 tab-separated columns (file, line, literal, reason, decision), found " +
                    std::to_string(fields.size()),
                file, number);
        HeldLiteral row;
        if (!qj::read_TabField(fields[0], row.file) || !qj::read_TabField(fields[2], row.literal) ||
            !qj::read_TabField(fields[3], row.reason))
            return at_Line("a backslash that starts none of \\t, \\n, \\r, \\\\", file, number);
        const std::string_view digits = qj::trim_SpacesAndTabs(fields[1]);
        // The column is trimmed first, so " 12 " reads as 12. "12a" leaves ptr short and an empty
        // column sets ec, and both are refused.
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), row.line);
        if (ec != std::errc() || ptr != digits.data() + digits.size())
            return at_Line("the line column is not a number: " + std::string(fields[1]), file, number);
        // A four-column row keeps the row's default decision.
        if (fields.size() == 5 && !decision_Of(fields[4], row.decision))
            return at_Line("the decision is neither take nor hold: " + std::string(fields[4]), file, number);
        rows.push_back(std::move(row));
    }
    return rows;
}

QJ_Language::Result<std::vector<HeldLiteral>> parse_Json(std::string_view text, const std::string& file) {
    // With exceptions off, bad JSON yields a discarded value instead of throwing.
    const nlohmann::json all = nlohmann::json::parse(text, nullptr, false);
    if (all.is_discarded() || !all.is_array())
        return fail(Category::Malformed, "expected a JSON array of {file, line, literal, reason, decision}",
                    file);
    std::vector<HeldLiteral> rows;
    // Entries are numbered from 1 in failure messages.
    long number = 0;
    for (const nlohmann::json& item : all) {
        ++number;
        const auto entry_Failure = [&](const std::string& why) {
            return fail(Category::Malformed, "entry " + std::to_string(number) + ": " + why, file);
        };
        if (!item.is_object()) return entry_Failure("not an object");
        HeldLiteral row;
        // All three texts are required; the pairs of name and member pointer let one loop check
        // and fill them.
        for (const auto& [name, target] : {std::pair{"file", &row.file}, std::pair{"literal", &row.literal},
                                           std::pair{"reason", &row.reason}}) {
            const auto it = item.find(name);
            if (it == item.end() || !it->is_string())
                return entry_Failure(std::string("no text \"") + name + "\"");
            *target = it->get<std::string>();
        }
        // "line" and "decision" are optional; a missing one keeps the row's default.
        if (const auto it = item.find("line"); it != item.end()) {
            if (!it->is_number_integer()) return entry_Failure("\"line\" is not a whole number");
            row.line = it->get<long>();
        }
        if (const auto it = item.find("decision"); it != item.end()) {
            if (!it->is_string() || !decision_Of(it->get<std::string>(), row.decision))
                return entry_Failure("the decision is neither take nor hold");
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

ReviewFormat review_Format(std::string_view path) {
    // Compares the last five characters without case: "List.JSON" is JSON, while "list.json.bak"
    // is TSV.
    return path.size() >= 5 && qj::equals_NoCase(path.substr(path.size() - 5), ".json") ? ReviewFormat::Json
                                                                                        : ReviewFormat::Tsv;
}

std::string format_Review(const std::vector<HeldLiteral>& held, ReviewFormat format, bool decisions) {
    if (format == ReviewFormat::Json) {
        nlohmann::json all = nlohmann::json::array();
        for (const HeldLiteral& h : held) {
            nlohmann::json item = {
                {"file", h.file}, {"line", h.line}, {"literal", h.literal}, {"reason", h.reason}};
            if (decisions) item["decision"] = decision_Word(h.decision);
            all.push_back(std::move(item));
        }
        // Literals hold the project's text as it is: bytes that are not UTF-8 are replaced, not refused.
        return all.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    }
    std::string out(kHeader);
    if (decisions) out += "\tdecision";
    out += '\n';
    for (const HeldLiteral& h : held) {
        // Text columns go through append_TabField, the counterpart of read_TabField, so tabs, line
        // breaks and backslashes inside a literal come back as written.
        qj::append_TabField(out, h.file);
        out += '\t';
        out += std::to_string(h.line);
        out += '\t';
        qj::append_TabField(out, h.literal);
        out += '\t';
        qj::append_TabField(out, h.reason);
        if (decisions) {
            out += '\t';
            out += decision_Word(h.decision);
        }
        out += '\n';
    }
    return out;
}

QJ_Language::Result<std::vector<HeldLiteral>> parse_Review(std::string_view text, ReviewFormat format,
                                                           const std::string& file) {
    return format == ReviewFormat::Json ? parse_Json(text, file) : parse_Tsv(text, file);
}

QJ_Language::Result<std::vector<HeldLiteral>> read_ReviewFile(const std::string& path) {
    // Reading is capped at kReviewFileLimit, and any failure of read_File is passed on as it is.
    auto bytes = qj::read_File(path, kReviewFileLimit);
    if (!bytes) return bytes.error();
    return parse_Review(bytes.value(), review_Format(path), path);
}

QJ_Language::Status write_ReviewFile(const std::string& path, const std::vector<HeldLiteral>& held,
                                     bool decisions) {
    // The path alone decides the encoding, so saving to a .json name writes JSON even when the
    // list was read as TSV.
    return qj::write_FileAtomic(path, format_Review(held, review_Format(path), decisions));
}

}  // namespace QJ_Language_AddIn
