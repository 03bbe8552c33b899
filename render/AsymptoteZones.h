// Where the curve's samples are undefined: the zones round the asymptotes of
// tan, cot, sec and csc, and the bounded searches for the first defined and
// the last undefined sample of a run, for the painter's curve and points.
#pragma once

#include <cstdint>

#include "model/GraphSettings.h"
#include "render/MultipleSearch.h"

namespace painter {

// The curve at one x; y starts at 0 so that a code outside the six, which
// reports a point without a value, draws at 0.
bool Evaluate(const GraphSettings& settings, double x, double& y);

// Where the samples x = i * spacing are undefined. Only tan, cot, sec and csc
// have asymptotes, at u = B * x + C equal to an odd multiple of pi/2 (tan,
// sec) or a multiple of pi (cot, csc); around each lies a zone, |divisor| <
// 5e-5, whose samples form one run of indices. Searches look at the indices
// near each asymptote rather than at every sample.
struct AsymptoteZones {
    const GraphSettings& settings;
    double spacing;
    bool hasZones;  // the function has asymptotes at all
    bool constant;  // B or C such that u is the same for every finite x
    double offset;  // u of the asymptote k = 0
    double b;
    double c;
};

AsymptoteZones MakeAsymptoteZones(const GraphSettings& settings, double spacing);

bool DefinedAt(const AsymptoteZones& zones, Index i);

// The first index of from, from + step, ..., to with a defined sample, or NONE.
// Bound: four zones crossed, one search in the last.
Index FirstDefined(const AsymptoteZones& zones, Index from, Index to, int32_t step);

// A column of a function like tan (1000 x) holds many asymptotes. A search
// for undefined samples looks at each asymptote or at each sample, whichever
// are fewer, within limits shared among the columns of the surface: of
// evaluations, each a sine and a cosine, and of asymptotes, each a little
// arithmetic (an asymptote whose zone holds no index costs no evaluation).
// Within the limits the search is exact; beyond them, it has looked at the
// asymptotes nearest the end of the column that decides the state.
struct SearchLimit {
    int64_t evaluations;
    int64_t asymptotes;
};

// The limits for a surface whose last column is xExtent.
SearchLimit SearchLimitFor(int32_t xExtent);

// The last index of from, from + step, ..., to with an undefined sample, or NONE.
// Bound: at most limit.evaluations evaluations and limit.asymptotes zones.
Index LastUndefined(const AsymptoteZones& zones, Index from, Index to, int32_t step, SearchLimit limit);

}  // namespace painter
