// The dialog template "PROPERTIES" as the resource holds it, and the dialog
// the system makes of it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "shell/resource.h"
#include "tests/dialogs/DialogFixture.h"
#include "tests/support/DialogTemplateReader.h"

namespace {

// Class atoms of a classic template.
constexpr uint16_t BUTTON = 0x80;
constexpr uint16_t EDIT = 0x81;
constexpr uint16_t STATIC = 0x82;
constexpr uint16_t COMBOBOX = 0x85;

// The styles of the kinds of control, each with WS_CHILD and WS_VISIBLE.
constexpr uint32_t LABEL = 0x50020000;          // SS_LEFT, WS_GROUP
constexpr uint32_t CENTRED_LABEL = 0x50020001;  // SS_CENTER, WS_GROUP
constexpr uint32_t VALUE_BOX = 0x50810080;      // ES_AUTOHSCROLL, WS_BORDER, WS_TABSTOP
constexpr uint32_t LIST = 0x50210103;           // CBS_DROPDOWNLIST, CBS_SORT, WS_VSCROLL, WS_TABSTOP
constexpr uint32_t SWATCH = 0x5801000B;         // BS_OWNERDRAW, WS_DISABLED, WS_TABSTOP
constexpr uint32_t DEFAULT_BUTTON = 0x50010001; // BS_DEFPUSHBUTTON, WS_TABSTOP
constexpr uint32_t BUTTON_STYLE = 0x50010000;   // BS_PUSHBUTTON, WS_TABSTOP
constexpr uint32_t PI_BUTTON = 0x50000000;      // BS_PUSHBUTTON, no tab stop
constexpr uint32_t GROUP = 0x50000007;          // BS_GROUPBOX
constexpr uint32_t ICON = 0x58000003;           // SS_ICON, WS_DISABLED

constexpr uint16_t NO_ID = 0xFFFF;   // -1 as the template's 16-bit id

struct TemplateControl {
    uint16_t id;
    uint16_t classAtom;
    uint32_t style;
    const char* text;
    int16_t x, y, width, height;
};

// The controls in template order, which is also their tab and Z order.
const TemplateControl CONTROLS[] = {
    {NO_ID, STATIC, LABEL, "Tick Mark Size:", 11, 18, 55, 8},
    {204, EDIT, VALUE_BOX, "", 69, 16, 41, 12},
    {NO_ID, STATIC, LABEL, "Sonar Width:", 11, 34, 55, 8},
    {205, EDIT, VALUE_BOX, "", 69, 32, 41, 12},
    {NO_ID, STATIC, LABEL, "A Modifier:", 11, 50, 55, 8},
    {200, EDIT, VALUE_BOX, "", 69, 48, 41, 12},
    {NO_ID, STATIC, LABEL, "B Modifier:", 11, 66, 55, 8},
    {201, EDIT, VALUE_BOX, "", 69, 64, 41, 12},
    {NO_ID, STATIC, LABEL, "C Modifier:", 11, 82, 55, 8},
    {202, EDIT, VALUE_BOX, "", 69, 80, 41, 12},
    {NO_ID, STATIC, LABEL, "D Modifier:", 11, 98, 55, 8},
    {203, EDIT, VALUE_BOX, "", 69, 96, 41, 12},
    {304, COMBOBOX, LIST, "", 127, 27, 96, 82},
    {300, BUTTON, SWATCH, "Button", 127, 45, 29, 20},
    {NO_ID, STATIC, LABEL, "Grid Element:", 126, 17, 93, 8},
    {306, BUTTON, BUTTON_STYLE, "Change Color", 162, 48, 58, 14},
    {NO_ID, STATIC, LABEL, "X Minimum:", 11, 135, 55, 8},
    {206, EDIT, VALUE_BOX, "", 69, 133, 41, 12},
    {NO_ID, STATIC, LABEL, "X Maximum:", 11, 151, 55, 8},
    {207, EDIT, VALUE_BOX, "", 69, 149, 41, 12},
    {NO_ID, STATIC, LABEL, "X Tick Mark:", 11, 167, 55, 8},
    {208, EDIT, VALUE_BOX, "", 69, 165, 41, 12},
    {NO_ID, STATIC, LABEL, "Y Minimum:", 122, 135, 55, 8},
    {209, EDIT, VALUE_BOX, "", 180, 133, 41, 12},
    {NO_ID, STATIC, LABEL, "Y Maximum:", 122, 151, 55, 8},
    {210, EDIT, VALUE_BOX, "", 180, 149, 41, 12},
    {NO_ID, STATIC, LABEL, "Y Tick Mark:", 122, 167, 55, 8},
    {211, EDIT, VALUE_BOX, "", 180, 165, 41, 12},
    {NO_ID, BUTTON, GROUP, "Grid Properties", 5, 5, 111, 110},
    {IDOK, BUTTON, DEFAULT_BUTTON, "&Ok", 122, 77, 50, 14},
    {IDCANCEL, BUTTON, BUTTON_STYLE, "&Cancel", 122, 99, 50, 14},
    {301, BUTTON, BUTTON_STYLE, "&Apply", 177, 77, 50, 14},
    {NO_ID, STATIC, ICON, "SINE_LARGE", 179, 96, 18, 20},
    {NO_ID, BUTTON, GROUP, "Color Values", 122, 5, 106, 65},
    {305, BUTTON, PI_BUTTON, "Pi", 203, 99, 24, 14},
    {NO_ID, BUTTON, GROUP, "Range Properties", 5, 122, 223, 63},
    {NO_ID, STATIC, CENTRED_LABEL, "Equation Example: y = A * cos(B * x + C) + D", 5, 189, 224, 10},
};

const uint8_t* PropertiesTemplate()
{
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(module, "PROPERTIES", MAKEINTRESOURCEA(5));   // RT_DIALOG
    if (resource == nullptr) return nullptr;
    return static_cast<const uint8_t*>(LockResource(LoadResource(module, resource)));
}

}  // namespace

TEST(PropertiesTemplate, HeaderAsDesigned)
{
    const uint8_t* start = PropertiesTemplate();
    ASSERT_NE(start, nullptr);
    DialogTemplateReader reader(start);
    // WS_POPUP, WS_VISIBLE, WS_CAPTION, WS_SYSMENU, DS_MODALFRAME, DS_SETFONT; a
    // classic template, whose first word is no 1 of the extended form's signature.
    EXPECT_EQ(reader.Dword(), 0x90C800C0u);
    EXPECT_EQ(reader.Dword(), 0u);
    EXPECT_EQ(reader.Word(), std::size(CONTROLS));
    EXPECT_EQ(static_cast<int16_t>(reader.Word()), 12);
    EXPECT_EQ(static_cast<int16_t>(reader.Word()), 22);
    EXPECT_EQ(static_cast<int16_t>(reader.Word()), 233);
    EXPECT_EQ(static_cast<int16_t>(reader.Word()), 201);
    EXPECT_EQ(reader.StringOrOrdinal(), "") << "no menu";
    EXPECT_EQ(reader.StringOrOrdinal(), "") << "the platform's own dialog class";
    EXPECT_EQ(reader.StringOrOrdinal(), "Grid Properties - Curvello");
    EXPECT_EQ(reader.Word(), 8);
    EXPECT_EQ(reader.StringOrOrdinal(), "MS Sans Serif");
}

TEST(PropertiesTemplate, ControlsInTemplateOrder)
{
    const uint8_t* start = PropertiesTemplate();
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

// The system makes the controls in template order, at the template's places.
TEST_F(GridPropertiesDialogTest, TheDialogHasTheTemplatesControlsInZOrder)
{
    RunUserSteps(mainWindow, {
        OpenDialog(),
        Do("walk the controls", [&]() {
            HWND next = GetWindow(dialog, GW_CHILD);
            for (const TemplateControl& control : CONTROLS) {
                SCOPED_TRACE(control.text);
                HWND child = next;
                ASSERT_NE(child, nullptr);
                next = GetWindow(child, GW_HWNDNEXT);
                EXPECT_EQ(static_cast<uint16_t>(GetDlgCtrlID(child)), control.id);
                // The system may trade an edit box's WS_BORDER for an extended edge; the
                // template test above holds the styles.
                EXPECT_EQ(IsWindowEnabled(child) == FALSE, (control.style & WS_DISABLED) != 0);
                // The system maps the place and the size each on its own.
                RECT place = {control.x, control.y, control.width, control.height};
                MapDialogRect(dialog, &place);
                RECT actual = {};
                GetWindowRect(child, &actual);
                MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&actual), 2);
                EXPECT_EQ(actual.left, place.left);
                EXPECT_EQ(actual.top, place.top);
                // An icon control takes the size of its icon, and a drop-down
                // list the height of its closed field.
                if (control.style == ICON) continue;
                EXPECT_EQ(actual.right - actual.left, place.right);
                if (control.classAtom != COMBOBOX) {
                    EXPECT_EQ(actual.bottom - actual.top, place.bottom);
                }
            }
            EXPECT_EQ(next, nullptr);
            EXPECT_EQ(WindowText(dialog), "Grid Properties - Curvello");
        }),
        Click(IDCANCEL),
        WaitForClose(),
    });
}
