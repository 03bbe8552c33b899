/*
 * Turns typed value texts into doubles. ConvertNumber scans the longest numeric prefix by hand
 * into a digit string and a power of ten, then rebuilds a short canonical text from them and
 * leaves the rounding to std::from_chars. ParseValueTexts runs it over each text of the settings
 * and applies the factor pi. Malformed input raises no error: a text without digits gives a zero.
 */
#include "model/ValueTexts.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr int MAX_SIGNIFICANT_DIGITS = 19;
constexpr int EXPONENT_LIMIT = 4932;

bool IsWhiteSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsPiLetter(char c)
{
    return c == 'p' || c == 'P';
}

double WithSign(double magnitude, bool negative)
{
    return negative ? -magnitude : magnitude;
}

// Reader over a text that yields a zero character past its end.
struct Cursor {
    std::string_view text;
    size_t at = 0;

    // The zero character fails every test the scanners make, so their loops stop at the end of the
    // text without a length check.
    char Peek(size_t ahead = 0) const { return at + ahead < text.size() ? text[at + ahead] : '\0'; }
    bool StartsWith(std::string_view word) const { return text.substr(at).substr(0, word.size()) == word; }
};

}  // namespace

double ConvertNumber(std::string_view text)
{
    Cursor in{text};
    while (IsWhiteSpace(in.Peek()))
        ++in.at;

    bool negative = false;
    const bool explicitSign = in.Peek() == '+' || in.Peek() == '-';
    if (explicitSign) {
        negative = in.Peek() == '-';
        ++in.at;
        // Case-sensitive; without a sign, INF has no digits and reads as zero.
        if (in.StartsWith("INF"))
            return WithSign(std::numeric_limits<double>::infinity(), negative);
        if (in.StartsWith("NAN"))
            return std::copysign(std::numeric_limits<double>::quiet_NaN(), negative ? -1.0 : 1.0);
    }

    // The number is digits * 10^scale; digits past the nineteenth count as 0.
    char digits[MAX_SIGNIFICANT_DIGITS];
    int digitCount = 0;
    int scale = 0;
    bool anyDigit = false;
    bool seenPoint = false;
    for (;; ++in.at) {
        const char c = in.Peek();
        if (IsDigit(c)) {
            anyDigit = true;
            // Leading zeros take no digit slot but still count after the point: 0.05 gives digit 5
            // with scale -2.
            if (digitCount == 0 && c == '0') {
                scale -= seenPoint ? 1 : 0;
            } else if (digitCount < MAX_SIGNIFICANT_DIGITS) {
                digits[digitCount++] = c;
                scale -= seenPoint ? 1 : 0;
            } else {
                // A dropped digit before the point still multiplies by ten; one after it changes
                // nothing.
                scale += seenPoint ? 0 : 1;
            }
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return WithSign(0.0, negative);

    int exponent = 0;
    bool exponentBeyondLimit = false;
    bool exponentNegative = false;
    if (in.Peek() == 'e' || in.Peek() == 'E') {
        size_t ahead = 1;
        const char sign = in.Peek(ahead);
        if (sign == '+' || sign == '-') {
            exponentNegative = sign == '-';
            ++ahead;
        }
        while (IsDigit(in.Peek(ahead))) {
            exponent = exponent * 10 + (in.Peek(ahead) - '0');
            if (exponent > EXPONENT_LIMIT) {
                exponentBeyondLimit = true;
                // Clamping just above the limit keeps a long run of exponent digits from
                // overflowing the int.
                exponent = EXPONENT_LIMIT + 1;
            }
            ++ahead;
        }
    }
    // Tested before the exponent limit, so 0e9999 is zero and not the largest double.
    if (digitCount == 0)
        return WithSign(0.0, negative);
    if (exponentBeyondLimit)
        return WithSign(exponentNegative ? 0.0 : std::numeric_limits<double>::max(), negative);

    // For 12.5e3 the digits are 125 and scale is -1, so the canonical text is 125e2.
    const int decimalExponent = (exponentNegative ? -exponent : exponent) + scale;
    char canonical[MAX_SIGNIFICANT_DIGITS + 16];
    std::memcpy(canonical, digits, static_cast<size_t>(digitCount));
    const int tail = std::snprintf(canonical + digitCount, sizeof canonical - static_cast<size_t>(digitCount), "e%d",
                                   decimalExponent);
    const char* end = canonical + digitCount + tail;

    double magnitude = 0.0;
    const std::from_chars_result result = std::from_chars(canonical, end, magnitude);
    // from_chars leaves magnitude unchanged here, so it must be set by hand.
    if (result.ec == std::errc::result_out_of_range) {
        // The leading digit's power of ten tells overflow from underflow.
        const bool tooLarge = decimalExponent + digitCount - 1 > 0;
        magnitude = tooLarge ? std::numeric_limits<double>::max() : 0.0;
    }
    return WithSign(magnitude, negative);
}

void ParseValueTexts(GraphSettings& s)
{
    for (int32_t i = 0; i < VALUE_COUNT; ++i) {
        char* text = s.valueTexts[i];
        size_t length = strnlen(text, VALUE_TEXT_SIZE);
        const bool timesPi = length > 0 && IsPiLetter(text[length - 1]);
        // ConvertNumber would find no digit in a lone minus and return -0.0, hence the explicit 1.
        if (timesPi && length == 2 && text[0] == '-') {
            std::strcpy(text, "-1p");
            length = 3;
        }
        // A leading p decides alone: whatever follows it is ignored.
        if (IsPiLetter(text[0])) {
            s.values[i] = PI_VALUE;
            continue;
        }
        // The trailing p may stay in the view, as the scan stops there.
        const double number = ConvertNumber(std::string_view(text, length));
        s.values[i] = timesPi ? number * PI_VALUE : number;
    }
}
