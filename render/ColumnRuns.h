// Sorting the columns of a grid's lines, which come in runs of rising or
// falling columns (one run each way from the axis): sorted run by run and
// merged, that costs a pass or two instead of a sort.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

template <class Column>
void SortColumnRuns(std::vector<Column>& xs)
{
    const auto at = [&](size_t i) { return xs.begin() + static_cast<std::ptrdiff_t>(i); };
    size_t sortedEnd = 0;
    for (size_t runStart = 0; runStart < xs.size();) {
        size_t runEnd = runStart + 1;
        const bool falling = runEnd < xs.size() && xs[runEnd] < xs[runStart];
        while (runEnd < xs.size() && (falling ? xs[runEnd] <= xs[runEnd - 1] : xs[runEnd] >= xs[runEnd - 1]))
            ++runEnd;
        if (falling)
            std::reverse(at(runStart), at(runEnd));
        if (runEnd - runStart < 4 && runEnd < xs.size() && xs.size() > 64) {
            // Columns in no order: a sort is cheaper than many short runs.
            std::sort(at(sortedEnd), xs.end());
            std::inplace_merge(xs.begin(), at(sortedEnd), xs.end());
            return;
        }
        std::inplace_merge(xs.begin(), at(sortedEnd), at(runEnd));
        sortedEnd = runEnd;
        runStart = runEnd;
    }
}
