// Sorting the queued columns of grid lines: the order of any input, and work
// that stays near n log n however many runs the columns come in.
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "render/raster/ColumnSpans.h"

namespace {

// A column that counts the comparisons made on it.
int64_t comparisons = 0;

struct CountedColumn {
    int64_t x;
    friend bool operator<(CountedColumn a, CountedColumn b) { return ++comparisons, a.x < b.x; }
    friend bool operator<=(CountedColumn a, CountedColumn b) { return ++comparisons, a.x <= b.x; }
    friend bool operator>=(CountedColumn a, CountedColumn b) { return ++comparisons, a.x >= b.x; }
};

struct RunsCase {
    const char* name;
    size_t count;
    size_t runLength;  // rising runs of this length, each starting below the last
};

// 4096 columns is as many as the row writer queues before it flushes.
constexpr RunsCase RUNS_CASES[] = {
    {"two long runs", 4096, 2048},
    {"runs of five", 4096, 5},
    {"runs of sixty-four", 4096, 64},
    {"runs of three", 4096, 3},
};

TEST(SortColumnRuns, SortsRunsInWorkNearNLogN)
{
    for (const RunsCase& c : RUNS_CASES) {
        std::vector<CountedColumn> xs;
        for (size_t i = 0; i < c.count; ++i)
            xs.push_back({static_cast<int64_t>((c.count - i / c.runLength * c.runLength) * 3 + i % c.runLength)});
        std::vector<int64_t> expected;
        for (const CountedColumn& x : xs)
            expected.push_back(x.x);
        std::sort(expected.begin(), expected.end());

        comparisons = 0;
        SortColumnRuns(xs);
        std::vector<int64_t> sorted;
        for (const CountedColumn& x : xs)
            sorted.push_back(x.x);
        EXPECT_EQ(sorted, expected) << c.name;
        // A sort takes about n log2 n = 12 n comparisons here; merging each of
        // n / 5 runs into the sorted part one by one took about n * n / 10.
        EXPECT_LT(comparisons, 40 * static_cast<int64_t>(c.count)) << c.name;
    }
}

TEST(SortColumnRuns, SortsColumnsInNoOrder)
{
    std::mt19937 random(17);
    for (size_t count : {0u, 1u, 2u, 63u, 64u, 65u, 1000u}) {
        std::vector<int64_t> xs(count);
        for (int64_t& x : xs)
            x = static_cast<int64_t>(random() % 500);
        std::vector<int64_t> expected = xs;
        std::sort(expected.begin(), expected.end());
        SortColumnRuns(xs);
        EXPECT_EQ(xs, expected) << count;
    }
}

}  // namespace
