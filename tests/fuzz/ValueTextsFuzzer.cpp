// Fuzz target: value texts of any bytes, read by ConvertNumber and by
// ParseValueTexts (twelve texts of 50 bytes each, terminated or not).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "model/GraphSettings.h"
#include "model/ValueTexts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ConvertNumber(std::string_view(reinterpret_cast<const char*>(data), size));
    GraphSettings settings{};
    MakeDefaultSettings(settings);
    std::memcpy(settings.valueTexts, data, std::min(size, sizeof settings.valueTexts));
    ParseValueTexts(settings);
    return 0;
}
