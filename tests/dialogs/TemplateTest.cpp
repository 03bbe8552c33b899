// The dialog template "PROPERTIES" as the resource holds it, and the dialog
// the system makes of it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/resource.h"
#include "tests/dialogs/DialogFixture.h"
#include "tests/support/DialogTemplateChecks.h"

namespace {

// The styles of the kinds of control, each with WS_CHILD and WS_VISIBLE.
constexpr uint32_t LABEL = 0x50020000;           // SS_LEFT, WS_GROUP
constexpr uint32_t CENTRED_LABEL = 0x50020001;   // SS_CENTER, WS_GROUP
constexpr uint32_t VALUE_BOX = 0x50810080;       // ES_AUTOHSCROLL, WS_BORDER, WS_TABSTOP
constexpr uint32_t LIST = 0x50210103;            // CBS_DROPDOWNLIST, CBS_SORT, WS_VSCROLL, WS_TABSTOP
constexpr uint32_t SWATCH = 0x5801000B;          // BS_OWNERDRAW, WS_DISABLED, WS_TABSTOP
constexpr uint32_t DEFAULT_BUTTON = 0x50010001;  // BS_DEFPUSHBUTTON, WS_TABSTOP
constexpr uint32_t BUTTON_STYLE = 0x50010000;    // BS_PUSHBUTTON, WS_TABSTOP
constexpr uint32_t PI_BUTTON = 0x50000000;       // BS_PUSHBUTTON, no tab stop
constexpr uint32_t GROUP = 0x50000007;           // BS_GROUPBOX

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

}  // namespace

TEST(PropertiesTemplate, HeaderAsDesigned)
{
    // WS_POPUP, WS_VISIBLE, WS_CAPTION, WS_SYSMENU, DS_MODALFRAME, DS_SETFONT.
    ExpectTemplateHeader("PROPERTIES", {0x90C800C0u, 12, 22, 233, 201, "Grid Properties - Curvello"},
                         std::size(CONTROLS));
}

TEST(PropertiesTemplate, ControlsInTemplateOrder)
{
    ExpectTemplateControls("PROPERTIES", CONTROLS);
}

// The system makes the controls in template order, at the template's places.
TEST_F(GridPropertiesDialogTest, TheDialogHasTheTemplatesControlsInZOrder)
{
    RunUserSteps(mainWindow, {
                                 OpenDialog(),
                                 Do("walk the controls",
                                    [&]() {
                                        ExpectChildrenAsTemplate(dialog, CONTROLS);
                                        EXPECT_EQ(WindowText(dialog), "Grid Properties - Curvello");
                                    }),
                                 Click(IDCANCEL),
                                 WaitForClose(),
                             });
}
