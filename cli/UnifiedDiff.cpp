/*
 * Produces diff -u style text from two line lists. Lines are mapped to integer ids, and Differ
 * runs Myers' linear-space algorithm over the ids to mark which lines of each side lie on a
 * longest common subsequence. The marks are walked into an edit script of kept, removed and added
 * lines. That script is cut into hunks with context lines and @@ headers. Equal inputs give an
 * empty string, without the --- and +++ lines.
 */
#include "UnifiedDiff.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace qjlang {

// Splits on "\n", "\r\n" or a lone "\r", dropping the terminators: "a\r\nb\n" gives "a", "b",
// while "a\n\nb" keeps the empty middle line. The views point into text, which must outlive them.
std::vector<std::string_view> split_Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

namespace {

// Myers' linear-space divide and conquer over line numbers (ids), marking
// which lines of each side are kept.
class Differ {
public:
    // fwd_ and rev_ are indexed by diagonal k, shifted by offset_ so that k from -n to n fits, n
    // being both lengths plus 2. The whole comparison runs in the constructor.
    Differ(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
        : a_(a), b_(b), keep_a_(a.size(), false), keep_b_(b.size(), false) {
        const std::size_t n = a.size() + b.size() + 2;
        fwd_.assign(2 * n + 1, 0);
        rev_.assign(2 * n + 1, 0);
        offset_ = static_cast<long>(n);
        compare(0, static_cast<long>(a.size()), 0, static_cast<long>(b.size()));
    }
    // keep_a_from and keep_b move the marks out, so each gives the marks once and leaves an empty
    // vector behind.
    std::vector<bool> keep_a_from() { return std::move(keep_a_); }

private:
    void compare(long a0, long a1, long b0, long b1) {
        for (;;) {
            while (a0 < a1 && b0 < b1 && a_[a0] == b_[b0]) mark(a0++, b0++);
            while (a0 < a1 && b0 < b1 && a_[a1 - 1] == b_[b1 - 1]) mark(--a1, --b1);
            // After the common head and tail are trimmed, a box with an empty side holds only
            // removals or only additions, which stay unmarked.
            if (a0 == a1 || b0 == b1) return;
            long x = 0, y = 0;
            middle_Snake(a0, a1, b0, b1, x, y);
            // Recurse on the smaller half, loop on the other.
            if ((x - a0) + (y - b0) < (a1 - x) + (b1 - y)) {
                compare(a0, x, b0, y);
                a0 = x;
                b0 = y;
            } else {
                compare(x, a1, y, b1);
                a1 = x;
                b1 = y;
            }
        }
    }
    void mark(long i, long j) {
        keep_a_[static_cast<std::size_t>(i)] = true;
        keep_b_[static_cast<std::size_t>(j)] = true;
    }
    long& F(long k) { return fwd_[static_cast<std::size_t>(k + offset_)]; }
    long& R(long k) { return rev_[static_cast<std::size_t>(k + offset_)]; }

    // A point (x, y) on an optimal path that splits the box in two.
    void middle_Snake(long a0, long a1, long b0, long b1, long& sx, long& sy) {
        // delta is the diagonal where the two searches meet; with odd delta they can meet only in
        // the forward pass, with even delta only in the reverse pass.
        const long n = a1 - a0, m = b1 - b0, delta = n - m;
        const bool odd = (delta & 1) != 0;
        // Half the longest possible path, rounded up: n=3 and m=2 give dmax 3.
        const long dmax = (n + m + 1) / 2;
        // Seeding diagonal 1 with 0 makes the d=0 step start the forward search at (0,0) and the
        // reverse search at the box's far corner.
        F(1) = 0;
        R(1) = 0;
        for (long d = 0; d <= dmax; ++d) {
            for (long k = -d; k <= d; k += 2) {
                // x comes from diagonal k+1 (a step in b) or from k-1 plus one (a step in a),
                // whichever has reached further in a.
                long x = (k == -d || (k != d && F(k - 1) < F(k + 1))) ? F(k + 1) : F(k - 1) + 1;
                long y = x - k;
                while (x < n && y < m && a_[a0 + x] == b_[b0 + y]) ++x, ++y;
                F(k) = x;
                // The reverse search on diagonal delta-k has come x lines from the end of a; when
                // the two reaches add up to at least n, the paths overlap, and this snake's end
                // lies on an optimal path.
                if (odd && k - delta >= -(d - 1) && k - delta <= d - 1 && x + R(delta - k) >= n) {
                    sx = a0 + x;
                    sy = b0 + y;
                    return;
                }
            }
            for (long k = -d; k <= d; k += 2) {
                long x = (k == -d || (k != d && R(k - 1) < R(k + 1))) ? R(k + 1) : R(k - 1) + 1;
                long y = x - k;
                while (x < n && y < m && a_[a1 - 1 - x] == b_[b1 - 1 - y]) ++x, ++y;
                R(k) = x;
                if (!odd && delta - k >= -d && delta - k <= d && x + F(delta - k) >= n) {
                    // Reverse distances become box coordinates by subtracting them from a1 and b1.
                    sx = a1 - x;
                    sy = b1 - y;
                    return;
                }
            }
        }
        sx = a0;  // not reached: a path always exists
        sy = b0;
    }

    const std::vector<std::uint32_t>& a_;
    const std::vector<std::uint32_t>& b_;
    std::vector<bool> keep_a_, keep_b_;
    std::vector<long> fwd_, rev_;
    long offset_ = 0;

public:
    std::vector<bool> keep_b() { return std::move(keep_b_); }
};

struct Edit {
    // a and b are the positions in before and after at this step; range uses them for empty ranges
    // too.
    char op;  // ' ', '-', '+'
    std::size_t a, b;
};

// start is 0-based: three lines from index 0 print "1,3", one line at index 4 prints "5", and no
// lines at index 4 print "4,0".
std::string range(std::size_t start, std::size_t count) {
    // diff -u: a range of no lines names the line before it.
    if (count == 0) return std::to_string(start) + ",0";
    if (count == 1) return std::to_string(start + 1);
    return std::to_string(start + 1) + "," + std::to_string(count);
}

}  // namespace

std::string unified_Diff(const std::vector<std::string_view>& before,
                         const std::vector<std::string_view>& after, std::string_view label_before,
                         std::string_view label_after, int context) {
    // Identical lines share one id, numbered in first-seen order across before and then after; the
    // keys are views, so the line lists must outlive the call.
    std::unordered_map<std::string_view, std::uint32_t> ids;
    auto to_Ids = [&ids](const std::vector<std::string_view>& lines) {
        std::vector<std::uint32_t> out;
        out.reserve(lines.size());
        for (std::string_view l : lines)
            out.push_back(ids.emplace(l, static_cast<std::uint32_t>(ids.size())).first->second);
        return out;
    };
    const std::vector<std::uint32_t> a = to_Ids(before), b = to_Ids(after);
    Differ differ(a, b);
    const std::vector<bool> keep_b = differ.keep_b();
    const std::vector<bool> keep_a = differ.keep_a_from();

    std::vector<Edit> script;
    std::size_t i = 0, j = 0;
    // At each point, a removed line is written before an added one, so a replaced block shows its
    // '-' lines first.
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && !keep_a[i])
            script.push_back({'-', i++, j});
        else if (j < b.size() && !keep_b[j])
            script.push_back({'+', i, j++});
        else
            script.push_back({' ', i++, j++});
    }

    std::string out;
    // A negative context is treated as 0.
    const std::size_t ctx = static_cast<std::size_t>(std::max(context, 0));
    std::size_t k = 0;
    while (k < script.size()) {
        while (k < script.size() && script[k].op == ' ') ++k;
        if (k == script.size()) break;
        if (out.empty())
            out = "--- " + std::string(label_before) + "\n+++ " + std::string(label_after) + "\n";
        // A hunk: from ctx lines before the change to ctx lines after the
        // last change that is not separated from the next by more than 2*ctx.
        const std::size_t first = k >= ctx ? k - ctx : 0;
        std::size_t last = k;
        for (std::size_t e = k; e < script.size(); ++e) {
            if (script[e].op != ' ') {
                last = e;
                continue;
            }
            // With ctx 3, a run of 7 or more unchanged lines ends the hunk, and 6 or fewer stay
            // inside it.
            if (e - last > 2 * ctx) break;
        }
        // The trailing context is cut off at the script's end.
        const std::size_t end = std::min(script.size(), last + 1 + ctx);
        std::size_t na = 0, nb = 0;
        // na counts kept and removed lines, and nb counts kept and added lines, which are the
        // lengths diff -u prints.
        for (std::size_t e = first; e < end; ++e) {
            if (script[e].op != '+') ++na;
            if (script[e].op != '-') ++nb;
        }
        out += "@@ -" + range(script[first].a, na) + " +" + range(script[first].b, nb) + " @@\n";
        for (std::size_t e = first; e < end; ++e) {
            const Edit& s = script[e];
            out += s.op;
            // Added lines come from after, kept and removed lines from before.
            out += s.op == '+' ? after[s.b] : before[s.a];
            out += '\n';
        }
        // The gap rule puts the next change at least 2*ctx+1 steps past the last one, so the next
        // hunk's leading context starts after this end and no line is printed twice.
        k = end;
    }
    return out;
}

}  // namespace qjlang
