// The gap vector under the code lines: the same records as a plain vector
// after any mix of insertions, erasures, writes and appends.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "environment/vb6/GapVector.h"

using QJ_Language_AddIn::vb6::GapVector;

namespace {

std::vector<int> contents(const GapVector<int>& g) {
    std::vector<int> out;
    for (std::size_t i = 0; i < g.size(); ++i) out.push_back(g[i]);
    return out;
}

}  // namespace

TEST(GapVector, AgreesWithAPlainVectorUnderRandomEdits) {
    std::mt19937 rng(7);
    GapVector<int> g(std::vector<int>{1, 2, 3});
    std::vector<int> v{1, 2, 3};
    int next = 100;
    for (int step = 0; step < 20000; ++step) {
        const auto pick = [&](std::size_t bound) {
            return std::uniform_int_distribution<std::size_t>(0, bound)(rng);
        };
        switch (pick(3)) {
            case 0: {  // insert a few records anywhere (the end included)
                const std::size_t at = pick(v.size());
                std::vector<int> items(pick(4));
                for (int& x : items) x = next++;
                g.insert(at, items.data(), items.data() + items.size());
                v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), items.begin(), items.end());
                break;
            }
            case 1: {
                if (v.empty()) break;
                const std::size_t at = pick(v.size() - 1);
                const std::size_t n = std::min(pick(3), v.size() - at);
                g.erase(at, n);
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(at),
                        v.begin() + static_cast<std::ptrdiff_t>(at + n));
                break;
            }
            case 2: {
                if (v.empty()) break;
                const std::size_t at = pick(v.size() - 1);
                g[at] = v[at] = next++;
                break;
            }
            default:
                g.push_back(next);
                v.push_back(next++);
        }
        ASSERT_EQ(g.size(), v.size()) << "step " << step;
        if (step % 997 == 0) {
            ASSERT_EQ(contents(g), v) << "step " << step;
        }
    }
    EXPECT_EQ(contents(g), v);
    EXPECT_THROW((void)g.at(v.size()), std::out_of_range);
}
