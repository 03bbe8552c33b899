// Writing the settings key as a REGEDIT4 export file from the layout table.
#include "web/RegistryText.h"

#include <cstdio>
#include <cstring>

namespace {

// Escaping keeps a quote or backslash inside the text from being read as syntax: a\b becomes
// "a\\b". An empty text gives just the two quotes.
std::string QuotedText(const char* text)
{
    std::string quoted = "\"";
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '\\' || *c == '"')
            quoted += '\\';
        quoted += *c;
    }
    return quoted + "\"";
}

std::string ValueData(const RegistryValue& value, const StoredSettings& stored)
{
    const auto* field = reinterpret_cast<const unsigned char*>(&stored) + value.field;
    char buffer[64];
    if (value.type == REG_SZ)
        return QuotedText(reinterpret_cast<const char*>(field));
    uint32_t number = 0;
    // The offset leads to raw bytes, so the number is copied out, not read through a cast pointer.
    // Four bytes are taken whatever the type, so a field that is not REG_SZ must be at least that
    // wide.
    std::memcpy(&number, field, sizeof number);
    // For 0x00FF8000 this form gives dword:00ff8000, the other hex:00,80,ff,00.
    if (value.type == REG_DWORD) {
        std::snprintf(buffer, sizeof buffer, "dword:%08x", number);
    } else {
        // REG_BINARY: the number's four bytes, least significant first.
        std::snprintf(buffer, sizeof buffer, "hex:%02x,%02x,%02x,%02x", number & 0xFF, (number >> 8) & 0xFF,
                      (number >> 16) & 0xFF, number >> 24);
    }
    return buffer;
}

}  // namespace

std::string RegistryExportText(const StoredSettings& stored)
{
    std::string text = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\";
    // The path goes in unescaped; only quoted names and texts double their backslashes.
    text += SETTINGS_KEY;
    text += "]\r\n";
    for (const RegistryValue& value : REGISTRY_LAYOUT) {
        char name[VALUE_TEXT_SIZE];
        text += QuotedText(ValueName(value, nullptr, name)) + "=" + ValueData(value, stored) + "\r\n";
    }
    return text + "\r\n";
}
