// Reads a classic dialog template (DLGTEMPLATE) field by field, as the
// resource compiler laid it out.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

class DialogTemplateReader {
public:
    explicit DialogTemplateReader(const void* data) : at_(static_cast<const uint8_t*>(data)) {}

    uint16_t Word()
    {
        uint16_t w;
        std::memcpy(&w, at_, 2);
        at_ += 2;
        return w;
    }
    uint32_t Dword()
    {
        uint32_t d;
        std::memcpy(&d, at_, 4);
        at_ += 4;
        return d;
    }
    // A string of 16-bit characters, or an ordinal written as "#n".
    std::string StringOrOrdinal()
    {
        uint16_t first = Word();
        if (first == 0xFFFF) {
            return "#" + std::to_string(Word());
        }
        std::string text;
        for (uint16_t c = first; c != 0; c = Word()) {
            text.push_back(static_cast<char>(c));
        }
        return text;
    }
    // Each control's entry starts on a 4-byte boundary; resources are loaded aligned.
    void AlignToDword()
    {
        while (reinterpret_cast<uintptr_t>(at_) % 4 != 0) {
            ++at_;
        }
    }
    void Skip(int32_t bytes) { at_ += bytes; }

private:
    const uint8_t* at_;
};
