// The print status dialog's template "PRINT_DIALOG" as the resource holds it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "shell/ShellState.h"
#include "shell/resource.h"
#include "tests/print/PrintFixture.h"
#include "tests/support/DialogTemplateReader.h"

namespace {

constexpr uint16_t BUTTON = 0x80;
constexpr uint16_t STATIC = 0x82;

// Each with WS_CHILD and WS_VISIBLE.
constexpr uint32_t RIGHT_LABEL = 0x50020002;     // SS_RIGHT, WS_GROUP
constexpr uint32_t LEFT_LABEL = 0x50020000;      // SS_LEFT, WS_GROUP
constexpr uint32_t DEFAULT_BUTTON = 0x50010001;  // BS_DEFPUSHBUTTON, WS_TABSTOP

constexpr uint16_t NO_ID = 0xFFFF;   // -1 as the template's 16-bit id

struct TemplateControl {
    uint16_t id;
    uint16_t classAtom;
    uint32_t style;
    const char* text;
    int16_t x, y, width, height;
};

const TemplateControl CONTROLS[] = {
    {NO_ID, STATIC, RIGHT_LABEL, "Type of Graph:", 5, 4, 67, 8},
    {ID_STATUS_GRAPH_TYPE, STATIC, LEFT_LABEL, "", 75, 4, 80, 8},
    {NO_ID, STATIC, RIGHT_LABEL, "Connection Method:", 5, 13, 67, 8},
    {ID_STATUS_CONNECTION, STATIC, LEFT_LABEL, "", 75, 13, 80, 8},
    {NO_ID, STATIC, RIGHT_LABEL, "Grid Lines:", 5, 22, 67, 8},
    {ID_STATUS_GRID_LINES, STATIC, LEFT_LABEL, "", 75, 22, 80, 8},
    {NO_ID, STATIC, RIGHT_LABEL, "Sonar Status:", 5, 31, 67, 8},
    {ID_STATUS_SONAR, STATIC, LEFT_LABEL, "", 75, 31, 80, 8},
    {IDCANCEL, BUTTON, DEFAULT_BUTTON, "Cancel", 54, 47, 50, 14},
};

const uint8_t* StatusTemplate()
{
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(module, "PRINT_DIALOG", MAKEINTRESOURCEA(5));   // RT_DIALOG
    if (resource == nullptr) return nullptr;
    return static_cast<const uint8_t*>(LockResource(LoadResource(module, resource)));
}

TEST(PrintStatusTemplate, HeaderAsDesigned)
{
    const uint8_t* start = StatusTemplate();
    ASSERT_NE(start, nullptr);
    DialogTemplateReader reader(start);
    // WS_POPUP, WS_VISIBLE, WS_CAPTION, WS_SYSMENU, WS_MINIMIZEBOX, DS_MODALFRAME,
    // DS_SETFONT; a classic template.
    EXPECT_EQ(reader.Dword(), 0x90CA00C0u);
    EXPECT_EQ(reader.Dword(), 0u);
    EXPECT_EQ(reader.Word(), std::size(CONTROLS));
    EXPECT_EQ(static_cast<int16_t>(reader.Word()), 16);
    EXPECT_EQ(static_cast<int16_t>(reader.Word()), 28);
    EXPECT_EQ(static_cast<int16_t>(reader.Word()), 158);
    EXPECT_EQ(static_cast<int16_t>(reader.Word()), 67);
    EXPECT_EQ(reader.StringOrOrdinal(), "") << "no menu";
    EXPECT_EQ(reader.StringOrOrdinal(), "") << "the platform's own dialog class";
    EXPECT_EQ(reader.StringOrOrdinal(), "Printing Graph...");
    EXPECT_EQ(reader.Word(), 8);
    EXPECT_EQ(reader.StringOrOrdinal(), "MS Sans Serif");
}

TEST(PrintStatusTemplate, ControlsInTemplateOrder)
{
    const uint8_t* start = StatusTemplate();
    ASSERT_NE(start, nullptr);
    DialogTemplateReader reader(start);
    reader.Skip(18);
    reader.StringOrOrdinal();
    reader.StringOrOrdinal();
    reader.StringOrOrdinal();
    reader.Word();
    reader.StringOrOrdinal();
    for (const TemplateControl& control : CONTROLS) {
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

using StatusDialogTest = PrintFixture;

// The system makes the controls in template order, at the template's places.
TEST_F(StatusDialogTest, TheDialogHasTheTemplatesControlsInZOrder)
{
    HWND printDialog = StartJob();
    ASSERT_NE(printDialog, nullptr);
    HWND dialog = printStatusDialog;
    HWND next = GetWindow(dialog, GW_CHILD);
    for (const TemplateControl& control : CONTROLS) {
        SCOPED_TRACE(control.text);
        HWND child = next;
        ASSERT_NE(child, nullptr);
        next = GetWindow(child, GW_HWNDNEXT);
        EXPECT_EQ(static_cast<uint16_t>(GetDlgCtrlID(child)), control.id);
        RECT place = {control.x, control.y, control.width, control.height};
        MapDialogRect(dialog, &place);
        RECT actual = {};
        GetWindowRect(child, &actual);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&actual), 2);
        EXPECT_EQ(actual.left, place.left);
        EXPECT_EQ(actual.top, place.top);
        EXPECT_EQ(actual.right - actual.left, place.right);
        EXPECT_EQ(actual.bottom - actual.top, place.bottom);
    }
    EXPECT_EQ(next, nullptr);
    EXPECT_EQ(WindowText(dialog), "Printing Graph...");
    PostMessageA(printDialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(PumpUntilJobEnds());
}

}  // namespace
