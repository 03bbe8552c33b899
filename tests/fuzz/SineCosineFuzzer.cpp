// Fuzz target: any 64-bit patterns (eight bytes each, little-endian) as
// arguments of the sine and cosine. It traps when the quick or the accurate
// stage vouches for a result that the exact stage does not give, and when a rule that every build
// must share is broken: NaN in, one quiet NaN out (and never a NaN otherwise),
// the sign of a zero kept, sine odd and cosine even, both within [-1, 1].
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "model/sine/SineCosine.h"
#include "model/sine/Stage2AccurateDoubleDouble.h"
#include "model/sine/Stage3ExactFixedPoint.h"

namespace {

constexpr uint64_t QUIET_NAN = 0x7FF8000000000000u;

uint64_t Bits(double x)
{
    return std::bit_cast<uint64_t>(x);
}

void Check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

void CheckArgument(double u)
{
    bool sineDecided;
    bool cosineDecided;
    const SineCosine quick = SineAndCosineUpToQuickStage(u, sineDecided, cosineDecided);
    const SineCosine both = SineAndCosine(u);
    const SineCosine mirrored = SineAndCosine(-u);

    if (!(std::fabs(u) <= std::numeric_limits<double>::max())) {
        Check(sineDecided && cosineDecided);
        Check(Bits(both.sine) == QUIET_NAN && Bits(both.cosine) == QUIET_NAN);
        Check(Bits(mirrored.sine) == QUIET_NAN && Bits(mirrored.cosine) == QUIET_NAN);
        return;
    }
    if (sineDecided)
        Check(Bits(quick.sine) == Bits(both.sine));
    if (cosineDecided)
        Check(Bits(quick.cosine) == Bits(both.cosine));
    if (std::fabs(u) >= 0x1p-27) {
        Check(Bits(both.sine) == Bits(ExactSineOrCosine(u, false)));
        Check(Bits(both.cosine) == Bits(ExactSineOrCosine(u, true)));
        bool accurateSineDecided;
        bool accurateCosineDecided;
        const SineCosine accurate = AccurateSineAndCosine(u, accurateSineDecided, accurateCosineDecided);
        if (accurateSineDecided)
            Check(Bits(accurate.sine) == Bits(both.sine));
        if (accurateCosineDecided)
            Check(Bits(accurate.cosine) == Bits(both.cosine));
    }
    Check(!std::isnan(both.sine) && !std::isnan(both.cosine));
    Check(std::fabs(both.sine) <= 1 && std::fabs(both.cosine) <= 1);
    Check(Bits(mirrored.sine) == (Bits(both.sine) ^ 0x8000000000000000u));
    Check(Bits(mirrored.cosine) == Bits(both.cosine));
    if (u == 0) {
        Check(Bits(both.sine) == Bits(u) && both.cosine == 1);
    } else {
        Check(both.sine != 0 && both.cosine != 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (size_t at = 0; at + 8 <= size; at += 8) {
        uint64_t pattern = 0;
        for (int i = 7; i >= 0; --i)
            pattern = (pattern << 8) | data[at + i];
        CheckArgument(std::bit_cast<double>(pattern));
    }
    return 0;
}
