/*
 * Turns numbers, colours and label bytes into the short tokens that PdfCanvas and PostScriptCanvas
 * write into their pages. The Append functions add to the caller's string without a separator
 * after it, so callers supply the spaces. A label goes through ShownText first and
 * AppendLiteralString second; AppendColor builds its levels with Decimals.
 */
#include "render/vector/PageText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

void AppendNumber(std::string& out, double value)
{
    // Negative zero compares equal too, so it comes out as "0" and not "-0".
    if (value == 0) {
        out += '0';
        return;
    }
    char text[32];
    const std::to_chars_result result = std::to_chars(text, text + sizeof text, value);
    std::string_view digits(text, static_cast<size_t>(result.ptr - text));
    if (digits.starts_with("0.")) {
        digits.remove_prefix(1);
    } else if (digits.starts_with("-0.")) {
        out += '-';
        digits.remove_prefix(2);
    }
    out += digits;
}

std::string Decimals(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string digits(text);
    // Without a point the zeros count: 100 at no decimals must stay "100".
    if (digits.find('.') != std::string::npos) {
        while (digits.ends_with('0'))
            digits.pop_back();
        if (digits.ends_with('.'))
            digits.pop_back();
    }
    // -0.001 at two decimals prints as "-0.00", which the loop has cut to "-0".
    if (digits == "-0")
        return "0";
    if (digits.starts_with("0."))
        digits.erase(0, 1);
    else if (digits.starts_with("-0."))
        digits.erase(1, 1);
    return digits;
}

void AppendColor(std::string& out, uint32_t color)
{
    for (int shift = 0; shift < 24; shift += 8) {
        if (shift > 0)
            out += ' ';
        // Five decimals give back the byte: 255 times the error is far below one half.
        const unsigned level = (color >> shift) & 0xFF;
        out += Decimals(level / 255.0, 5);
    }
}

void AppendLiteralString(std::string& out, std::string_view text)
{
    out += '(';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte > 0x7E) {
            // Three digits even for small values, so that a digit following in the label is not
            // read into the escape; 0xE9 gives \351.
            out += '\\';
            out += static_cast<char>('0' + (byte >> 6));
            out += static_cast<char>('0' + ((byte >> 3) & 7));
            out += static_cast<char>('0' + (byte & 7));
        } else {
            out += c;
        }
    }
    out += ')';
}

std::string ShownText(std::string_view text)
{
    std::string shown(text);
    for (char& c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        const bool undefined = byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
        // Replaced one for one: the canvases count cells from the original text's length.
        if (byte < 0x20 || byte == 0x7F || undefined)
            c = '?';
    }
    return shown;
}

double PointsPerPixel(int32_t dotsPerInch)
{
    return 72.0 / dotsPerInch;
}
