// What makes cairo's PDF and EPS the same from run to run: the date from
// SOURCE_DATE_EPOCH or none.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "render/vector/CairoCanvas.h"

namespace {

// Checks the string helpers behind a repeatable date with fixed inputs, drawing nothing: text to
// seconds, seconds to an ISO date, and a PostScript header's date line replaced or removed.
TEST(CairoCanvas, SourceDateEpochIsAWholeNumber)
{
    // Starts at -1 so that the 0 below can only come from the parser.
    int64_t seconds = -1;
    EXPECT_TRUE(ParseSourceDateEpoch("0", seconds));
    EXPECT_EQ(seconds, 0);
    EXPECT_TRUE(ParseSourceDateEpoch("1700000000", seconds));
    EXPECT_EQ(seconds, 1700000000);
    // Fifteen nines still fit an int64_t, so the parser needs a range limit of its own.
    for (const char* bad : {"", "-1", "12a", " 5", "1e9", "999999999999999"})
        EXPECT_FALSE(ParseSourceDateEpoch(bad, seconds)) << bad;
    // getenv gives a null pointer for an unset variable.
    EXPECT_FALSE(ParseSourceDateEpoch(nullptr, seconds));
}

TEST(CairoCanvas, IsoDateInUtc)
{
    EXPECT_EQ(IsoDate(0), "1970-01-01T00:00:00");
    // 19675 whole days leave 80000 seconds, which is 22:13:20.
    EXPECT_EQ(IsoDate(1700000000), "2023-11-14T22:13:20");  // as `date -u -d @1700000000` gives it
}

TEST(CairoCanvas, CreationDateLineReplacedOrTakenOut)
{
    // The second date line follows %%EndComments, so it is body text and must survive both calls.
    const std::string ps = "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: x\n%%CreationDate: Fri Dec 25 08:12:17 2026\n"
                           "%%Pages: 1\n%%EndComments\n%%CreationDate: in the body\n";
    EXPECT_EQ(WithCreationDate(ps, ""),
              "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: x\n%%Pages: 1\n%%EndComments\n%%CreationDate: in the body\n");
    // The replacement is passed without a newline, yet must stay a line of its own.
    EXPECT_EQ(WithCreationDate(ps, "%%CreationDate: Thu Jan  1 00:00:00 1970"),
              "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: x\n%%CreationDate: Thu Jan  1 00:00:00 1970\n%%Pages: 1\n"
              "%%EndComments\n%%CreationDate: in the body\n");
}

}  // namespace
