/*
 * Converts texts between their written line ends and the single LF a text box shows.
 * shown_LineEnds folds every end to LF, and marked_LineEnds shows each one as a visible mark.
 * restore_LineEnds maps an edited box text back, reusing the base's own line ends wherever the
 * text is unchanged.
 */
#include "LineEnds.h"

#include <algorithm>
#include <vector>

namespace Babelbox {

namespace {
// The line ends of `text` in order, each as it was written.
std::vector<std::string_view> line_Ends(std::string_view text) {
    // CR LF counts as one end, so the k-th entry matches the k-th '\n' of shown_LineEnds of the
    // same text.
    std::vector<std::string_view> ends;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            const bool crlf = i + 1 < text.size() && text[i + 1] == '\n';
            ends.push_back(text.substr(i, crlf ? 2 : 1));
            if (crlf) ++i;
        } else if (text[i] == '\n') {
            ends.push_back(text.substr(i, 1));
        }
    }
    return ends;
}
}  // namespace

std::string shown_LineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string restore_LineEnds(std::string_view shown, std::string_view base) {
    const std::string before = shown_LineEnds(base);
    // Unchanged text gives the base back exactly, line ends included.
    if (shown == before) return std::string(base);
    const std::vector<std::string_view> ends = line_Ends(base);

    // The unchanged start and end of the text, not overlapping.
    const std::size_t limit = std::min(shown.size(), before.size());
    std::size_t prefix = 0;
    while (prefix < limit && shown[prefix] == before[prefix]) ++prefix;
    std::size_t suffix = 0;
    // The suffix is bounded by limit - prefix, so the unchanged start and end never share a
    // character of the shorter text.
    while (suffix < limit - prefix && shown[shown.size() - 1 - suffix] == before[before.size() - 1 - suffix])
        ++suffix;

    // Line breaks of the start are the base's first ones, those of the end
    // its last ones.
    const auto breaks_In = [](std::string_view s) {
        return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n'));
    };
    // The index in ends of the first break inside the unchanged end: ends.size() less the breaks
    // that end holds.
    const std::size_t tail_first =
        ends.size() - breaks_In(std::string_view(before).substr(before.size() - suffix));
    std::string out;
    out.reserve(shown.size() + shown.size() / 8);
    std::size_t head = 0, tail = tail_first;
    // Base "a\rb\r\nc" shows as "a\nb\nc"; typed into "a\nb\nX\nc" it gives prefix 4 and suffix 1.
    // The output is "a\rb\r\nX\r\nc": both old ends are kept, and the new break becomes CR LF.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] != '\n') {
            out += shown[i];
        } else if (i < prefix) {
            out += ends[head++];
        } else if (i >= shown.size() - suffix) {
            out += ends[tail++];
        } else {
            out += "\r\n";
        }
    }
    return out;
}

std::string marked_LineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // One mark for each end; the literal is UTF-8 in the source, so it appends several
            // bytes.
            out += "\u21B5";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace Babelbox
