// The pieces of text that PDF and PostScript pages share: numbers written
// exactly and short, colours, and strings escaped so that no label can end
// its string and run operators of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Shapes end this much short of their right and bottom pixel edges (see
// PdfCanvas and PostScriptCanvas); a power of two, so that every coordinate
// is exact in a few decimals.
constexpr double EDGE_INSET = 1.0 / 64;

// `value` appended in the fewest digits that read back as it (exact for
// multiples of 1/128 and integers), without a leading zero: "3", "-.5", ".0078125".
void AppendNumber(std::string& out, double value);
// `value` rounded to `decimals` decimals (half to even, as printf), its
// trailing zeros and a leading zero left out: ".738281", "1439.062", "3".
std::string Decimals(double value, int decimals);
// A COLORREF (0x00BBGGRR) as "r g b", each 0 to 1 in at most five decimals.
void AppendColor(std::string& out, uint32_t color);
// `text` as a literal string "(...)": "(", ")" and "\" escaped by a
// backslash, and every byte outside printable ASCII as a three-digit octal
// escape.
void AppendLiteralString(std::string& out, std::string_view text);
// The line's bytes as WinAnsiEncoding shows them: control characters, and
// codes the encoding leaves undefined, as '?'.
std::string ShownText(std::string_view text);
// 72 / dotsPerInch: the page's points in a pixel.
double PointsPerPixel(int32_t dotsPerInch);
