/*
 * Checks a decimal count of seconds and turns such counts into UTC date texts, every layout going
 * through one strftime helper.
 */
#include "render/vector/DocumentDate.h"

#include <cstdlib>
#include <ctime>

namespace {

std::string Formatted(int64_t seconds, const char* format)
{
    const auto time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[64];
    std::strftime(text, sizeof text, format, &utc);
    return text;
}

}  // namespace

bool ParseSourceDateEpoch(const char* text, int64_t& seconds)
{
    if (text == nullptr || *text == '\0')
        return false;
    for (const char* p = text; *p != '\0'; ++p) {
        // Twelve digits at most, so strtoll cannot overflow; a sign, a space or a 13th digit
        // returns false with seconds untouched.
        if (*p < '0' || *p > '9' || p - text >= 12)
            return false;
    }
    seconds = std::strtoll(text, nullptr, 10);
    // Twelve digits can still pass year 9999: seconds is then set, yet the result is false.
    return seconds <= 253402300799;  // 9999-12-31T23:59:59
}

std::string IsoDate(int64_t seconds)
{
    return Formatted(seconds, "%Y-%m-%dT%H:%M:%S");
}

std::string PdfDate(int64_t seconds)
{
    return Formatted(seconds, "D:%Y%m%d%H%M%SZ");
}

std::string PostScriptDate(int64_t seconds)
{
    return Formatted(seconds, "%a %b %e %H:%M:%S %Y");
}
