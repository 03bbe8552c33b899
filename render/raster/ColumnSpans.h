// Vertical lines of the same rows, pen and background colour (a grid's) as
// spans of adjacent columns, so that each row of them is filled span by span.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Columns first .. end - 1.
struct ColumnSpan {
    int32_t first;
    int32_t end;
};

// Sorting the columns of a grid's lines, which come in runs of rising or
// falling columns (one run each way from the axis): sorted run by run and
// merged, that costs a pass or two instead of a sort.

// Runs merged one by one before the rest is sorted at once.
constexpr int32_t MOST_COLUMN_RUN_MERGES = 8;

template <class Column>
void SortColumnRuns(std::vector<Column>& xs)
{
    const auto at = [&](size_t i) { return xs.begin() + static_cast<std::ptrdiff_t>(i); };
    size_t sortedEnd = 0;
    int32_t merges = 0;
    for (size_t runStart = 0; runStart < xs.size();) {
        size_t runEnd = runStart + 1;
        const bool falling = runEnd < xs.size() && xs[runEnd] < xs[runStart];
        while (runEnd < xs.size() && (falling ? xs[runEnd] <= xs[runEnd - 1] : xs[runEnd] >= xs[runEnd - 1]))
            ++runEnd;
        if (falling)
            std::reverse(at(runStart), at(runEnd));
        if ((runEnd - runStart < 4 || ++merges > MOST_COLUMN_RUN_MERGES) && runEnd < xs.size() && xs.size() > 64) {
            // Columns in no order, or in many runs: each merge moves the whole
            // sorted part, so past a few a sort is cheaper.
            std::sort(at(sortedEnd), xs.end());
            std::inplace_merge(xs.begin(), at(sortedEnd), xs.end());
            return;
        }
        std::inplace_merge(xs.begin(), at(sortedEnd), at(runEnd));
        sortedEnd = runEnd;
        runStart = runEnd;
    }
}

// Sorts `xs` and appends their spans to `spans`, left to right; a column
// given twice is one column.
template <class Column>
void AppendColumnSpans(std::vector<Column>& xs, std::vector<ColumnSpan>& spans)
{
    SortColumnRuns(xs);
    const size_t firstSpan = spans.size();
    for (const Column x : xs) {
        if (spans.size() > firstSpan && spans.back().end >= x)
            spans.back().end = static_cast<int32_t>(x + 1);
        else
            spans.push_back(ColumnSpan{static_cast<int32_t>(x), static_cast<int32_t>(x + 1)});
    }
}
