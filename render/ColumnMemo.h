// What the Connected Dots walk computed, column by column, for the points
// stage: where the tick spacing is the walk's step, the points walk the same
// multiples and search for the end of each column with the same probes, and
// mark the first multiple of each column, which the walk sampled. A value is
// handed back only for the very x it was computed for, so the points get
// exactly what computing it again would give.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

namespace painter {

class ColumnMemo {
public:
    // For columns -2 ... xExtent + 2, where the walks go; `enabled` false
    // keeps nothing and finds nothing.
    ColumnMemo(int32_t xExtent, bool enabled)
    {
        if (!enabled || xExtent < 0)
            return;
        columns_ = static_cast<size_t>(xExtent) + 5;
        for (Direction& direction : directions_) {
            direction.probesOf.assign(columns_, Span{0, 0});
            direction.samples.assign(columns_, Sample{});
            direction.probes.reserve(4 * columns_);
        }
    }

    // The probes of the search for the end of column `within`, walking in
    // `direction`, are kept from now on; an earlier search's are dropped.
    void BeginSearch(int32_t direction, int32_t within)
    {
        Direction* d = Of(direction);
        const size_t slot = Slot(within);
        searching_ = d != nullptr && slot < columns_ ? &d->probesOf[slot] : nullptr;
        if (searching_ != nullptr)
            *searching_ = Span{static_cast<uint32_t>(d->probes.size()), 0};
    }
    void KeepProbe(int32_t direction, double x, int32_t column)
    {
        if (searching_ == nullptr)
            return;
        Direction& d = *Of(direction);
        if (searching_->first + searching_->count != d.probes.size())
            return;  // another search has begun since
        d.probes.push_back(Probe{std::bit_cast<uint64_t>(x), column});
        ++searching_->count;
    }
    void EndSearch() { searching_ = nullptr; }

    // The column of x when the search for the end of column `within` looked at it.
    bool FindProbe(int32_t direction, int32_t within, double x, int32_t& column) const
    {
        const Direction* d = Of(direction);
        const size_t slot = Slot(within);
        if (d == nullptr || slot >= columns_)
            return false;
        const Span span = d->probesOf[slot];
        const uint64_t bits = std::bit_cast<uint64_t>(x);
        for (uint32_t k = span.first; k < span.first + span.count; ++k) {
            if (d->probes[k].bits == bits) {
                column = d->probes[k].column;
                return true;
            }
        }
        return false;
    }

    // The first sample the walk took in `column`.
    void KeepSample(int32_t direction, int32_t column, double x, bool defined, double y)
    {
        Direction* d = Of(direction);
        const size_t slot = Slot(column);
        if (d == nullptr || slot >= columns_ || d->samples[slot].taken)
            return;
        d->samples[slot] = Sample{std::bit_cast<uint64_t>(x), y, defined, true};
    }
    bool FindSample(int32_t direction, int32_t column, double x, bool& defined, double& y) const
    {
        const Direction* d = Of(direction);
        const size_t slot = Slot(column);
        if (d == nullptr || slot >= columns_)
            return false;
        const Sample& sample = d->samples[slot];
        if (!sample.taken || sample.bits != std::bit_cast<uint64_t>(x))
            return false;
        defined = sample.defined;
        y = sample.y;
        return true;
    }

private:
    // x is kept as its bits: the same bits, the same x, zeros' signs and all.
    struct Probe {
        uint64_t bits;
        int32_t column;
    };
    struct Span {
        uint32_t first;
        uint32_t count;
    };
    struct Sample {
        uint64_t bits = 0;
        double y = 0;
        bool defined = false;
        bool taken = false;
    };
    struct Direction {
        std::vector<Span> probesOf;  // by column, into probes
        std::vector<Probe> probes;
        std::vector<Sample> samples;  // by column
    };

    // Columns below -2 wrap to huge slots, which are out of range.
    size_t Slot(int32_t column) const { return static_cast<size_t>(static_cast<int64_t>(column) + 2); }
    Direction* Of(int32_t direction) { return columns_ == 0 ? nullptr : &directions_[direction > 0 ? 0 : 1]; }
    const Direction* Of(int32_t direction) const
    {
        return columns_ == 0 ? nullptr : &directions_[direction > 0 ? 0 : 1];
    }

    size_t columns_ = 0;
    Direction directions_[2];
    Span* searching_ = nullptr;
};

}  // namespace painter
