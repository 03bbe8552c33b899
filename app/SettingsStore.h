// The steps that both settings stores take, the registry's and the
// registration database's: the settings key read or written value by value in
// the layout's order, and the sixteen custom colours under "Custom Colors".
// Each store brings a codec for its own keys and encoding:
//
//   Codec::Key                      an open key
//   Codec::Stored                   the record the layout's offsets point into
//   Codec::LAYOUT                   the values of the key, in their order
//   Codec::OpenToRead(path, key)    false when nothing can be read
//   Codec::OpenToWrite(path, key)   false when nothing can be written
//   Codec::Close(key)
//   Codec::Read(key, value, instance, record)    takes the value when it is stored and fits
//   Codec::Write(key, value, instance, record)
//   Codec::ReadColor(key, name, color)           false when not stored
//   Codec::WriteColor(key, name, color)
//
// Colours are DWORDs, as COLORREF is. Failures are silent; the keys are
// opened and closed within each operation.
#pragma once

#include <cstdio>
#include <cstring>

#include "app/RegistryLayout.h"

// "Color Value 0" to "Color Value 15".
inline void MakeCustomColorName(char (&name)[15], int index)
{
    std::snprintf(name, sizeof name, "Color Value %i", index);
}

template <class Codec>
bool ReadSettingsStore(HINSTANCE instance, typename Codec::Stored& stored)
{
    typename Codec::Key key;
    if (!Codec::OpenToRead(SETTINGS_KEY, key)) {
        return false;
    }
    auto* record = reinterpret_cast<BYTE*>(&stored);
    for (const auto& value : Codec::LAYOUT) {
        Codec::Read(key, value, instance, record);
    }
    Codec::Close(key);
    return true;
}

template <class Codec>
void WriteSettingsStore(HINSTANCE instance, const typename Codec::Stored& stored)
{
    typename Codec::Key key;
    if (!Codec::OpenToWrite(SETTINGS_KEY, key)) {
        return;
    }
    const auto* record = reinterpret_cast<const BYTE*>(&stored);
    for (const auto& value : Codec::LAYOUT) {
        Codec::Write(key, value, instance, record);
    }
    Codec::Close(key);
}

template <class Codec>
void ReadCustomColorsStore(DWORD colors[CUSTOM_COLOR_COUNT])
{
    std::memcpy(colors, DEFAULT_CUSTOM_COLORS, sizeof DEFAULT_CUSTOM_COLORS);
    typename Codec::Key key;
    if (!Codec::OpenToRead(CUSTOM_COLORS_KEY, key)) {
        return;
    }
    for (int i = 0; i < CUSTOM_COLOR_COUNT; ++i) {
        char name[15];
        MakeCustomColorName(name, i);
        DWORD color;
        if (Codec::ReadColor(key, name, color)) {
            colors[i] = color;
        }
    }
    Codec::Close(key);
}

template <class Codec>
void WriteCustomColorsStore(const DWORD colors[CUSTOM_COLOR_COUNT])
{
    typename Codec::Key key;
    if (!Codec::OpenToWrite(CUSTOM_COLORS_KEY, key)) {
        return;
    }
    for (int i = 0; i < CUSTOM_COLOR_COUNT; ++i) {
        char name[15];
        MakeCustomColorName(name, i);
        Codec::WriteColor(key, name, colors[i]);
    }
    Codec::Close(key);
}
