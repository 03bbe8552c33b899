// A dialog template as a test expects it, and the checks of the program's
// template resource and of the dialog the system makes of it against that.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

#include "tests/support/DialogTemplateReader.h"

// Class atoms of a classic template.
constexpr uint16_t BUTTON = 0x80;
constexpr uint16_t EDIT = 0x81;
constexpr uint16_t STATIC = 0x82;
constexpr uint16_t COMBOBOX = 0x85;

constexpr uint16_t NO_ID = 0xFFFF;     // -1 as the template's 16-bit id
constexpr uint32_t ICON = 0x58000003;  // SS_ICON, WS_DISABLED

struct TemplateControl {
    uint16_t id;
    uint16_t classAtom;
    uint32_t style;
    const char* text;
    int16_t x, y, width, height;
};

struct TemplateHeader {
    uint32_t style;
    int16_t x, y, width, height;
    const char* caption;
};

inline const uint8_t* DialogTemplateResource(const char* name)
{
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(module, name, MAKEINTRESOURCEA(5));  // RT_DIALOG
    if (resource == nullptr)
        return nullptr;
    return static_cast<const uint8_t*>(LockResource(LoadResource(module, resource)));
}

// A classic template (not the extended form) with no menu, the platform's
// own dialog class and 8-point MS Sans Serif.
inline void ExpectTemplateHeader(const char* name, const TemplateHeader& header, size_t controlCount)
{
    const uint8_t* start = DialogTemplateResource(name);
    ASSERT_NE(start, nullptr) << name;
    DialogTemplateReader reader(start);
    EXPECT_EQ(reader.Dword(), header.style);
    EXPECT_EQ(reader.Dword(), 0u);
    EXPECT_EQ(reader.Word(), controlCount);
    EXPECT_EQ(static_cast<int16_t>(reader.Word()), header.x);
    EXPECT_EQ(static_cast<int16_t>(reader.Word()), header.y);
    EXPECT_EQ(static_cast<int16_t>(reader.Word()), header.width);
    EXPECT_EQ(static_cast<int16_t>(reader.Word()), header.height);
    EXPECT_EQ(reader.StringOrOrdinal(), "") << "no menu";
    EXPECT_EQ(reader.StringOrOrdinal(), "") << "the platform's own dialog class";
    EXPECT_EQ(reader.StringOrOrdinal(), header.caption);
    EXPECT_EQ(reader.Word(), 8);
    EXPECT_EQ(reader.StringOrOrdinal(), "MS Sans Serif");
}

inline void ExpectTemplateControls(const char* name, std::span<const TemplateControl> controls)
{
    const uint8_t* start = DialogTemplateResource(name);
    ASSERT_NE(start, nullptr) << name;
    DialogTemplateReader reader(start);
    reader.Skip(18);
    reader.StringOrOrdinal();
    reader.StringOrOrdinal();
    reader.StringOrOrdinal();
    reader.Word();
    reader.StringOrOrdinal();
    for (const TemplateControl& control : controls) {
        SCOPED_TRACE(control.text);
        reader.AlignToDword();
        EXPECT_EQ(reader.Dword(), control.style);
        EXPECT_EQ(reader.Dword(), 0u) << "no extended style";
        EXPECT_EQ(static_cast<int16_t>(reader.Word()), control.x);
        EXPECT_EQ(static_cast<int16_t>(reader.Word()), control.y);
        EXPECT_EQ(static_cast<int16_t>(reader.Word()), control.width);
        EXPECT_EQ(static_cast<int16_t>(reader.Word()), control.height);
        EXPECT_EQ(reader.Word(), control.id);
        EXPECT_EQ(reader.StringOrOrdinal(), "#" + std::to_string(control.classAtom));
        EXPECT_EQ(reader.StringOrOrdinal(), control.text);
        EXPECT_EQ(reader.Word(), 0) << "no creation data";
    }
}

// The system makes the controls in template order, at the template's places.
inline void ExpectChildrenAsTemplate(HWND dialog, std::span<const TemplateControl> controls)
{
    HWND next = GetWindow(dialog, GW_CHILD);
    for (const TemplateControl& control : controls) {
        SCOPED_TRACE(control.text);
        HWND child = next;
        ASSERT_NE(child, nullptr);
        next = GetWindow(child, GW_HWNDNEXT);
        EXPECT_EQ(static_cast<uint16_t>(GetDlgCtrlID(child)), control.id);
        // The system may trade an edit box's WS_BORDER for an extended edge; the
        // template checks hold the styles.
        EXPECT_EQ(IsWindowEnabled(child) == FALSE, (control.style & WS_DISABLED) != 0);
        // The system maps the place and the size each on its own.
        RECT place = {control.x, control.y, control.width, control.height};
        MapDialogRect(dialog, &place);
        RECT actual = {};
        GetWindowRect(child, &actual);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&actual), 2);
        EXPECT_EQ(actual.left, place.left);
        EXPECT_EQ(actual.top, place.top);
        // An icon control takes the size of its icon, and a drop-down list the
        // height of its closed field.
        if (control.style == ICON)
            continue;
        EXPECT_EQ(actual.right - actual.left, place.right);
        if (control.classAtom != COMBOBOX) {
            EXPECT_EQ(actual.bottom - actual.top, place.bottom);
        }
    }
    EXPECT_EQ(next, nullptr);
}
