#include "tools/render/Masked.h"

namespace {

// The length of the well-formed UTF-8 sequence at `at`, 0 when there is none.
size_t SequenceLength(const std::string& text, size_t at, unsigned& codePoint)
{
    const unsigned lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    unsigned least = 0;  // the smallest code point of that length, against overlong forms
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

bool IsControl(unsigned codePoint)
{
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F) || codePoint == 0x2028 || codePoint == 0x2029;
}

}  // namespace

std::string Masked(const std::string& text)
{
    std::string shown;
    shown.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        unsigned codePoint = 0;
        size_t length = SequenceLength(text, at, codePoint);
        if (length == 0) {
            // A byte on its own: ASCII, or a byte of another encoding (Latin-1
            // and the like), where 0x80 to 0x9F are C1.
            codePoint = static_cast<unsigned char>(text[at]);
            length = 1;
        }
        if (IsControl(codePoint))
            shown += '?';
        else
            shown.append(text, at, length);
        at += length;
    }
    return shown;
}
