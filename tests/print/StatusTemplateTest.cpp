// The print status dialog's template "PRINT_DIALOG" as the resource holds it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/ShellState.h"
#include "app/resource.h"
#include "tests/print/PrintFixture.h"
#include "tests/support/DialogTemplateChecks.h"

namespace {

// Each with WS_CHILD and WS_VISIBLE.
constexpr uint32_t RIGHT_LABEL = 0x50020002;     // SS_RIGHT, WS_GROUP
constexpr uint32_t LEFT_LABEL = 0x50020000;      // SS_LEFT, WS_GROUP
constexpr uint32_t DEFAULT_BUTTON = 0x50010001;  // BS_DEFPUSHBUTTON, WS_TABSTOP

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

TEST(PrintStatusTemplate, HeaderAsDesigned)
{
    // WS_POPUP, WS_VISIBLE, WS_CAPTION, WS_SYSMENU, WS_MINIMIZEBOX, DS_MODALFRAME,
    // DS_SETFONT.
    ExpectTemplateHeader("PRINT_DIALOG", {0x90CA00C0u, 16, 28, 158, 67, "Printing Graph..."}, std::size(CONTROLS));
}

TEST(PrintStatusTemplate, ControlsInTemplateOrder)
{
    ExpectTemplateControls("PRINT_DIALOG", CONTROLS);
}

using StatusDialogTest = PrintFixture;

// The system makes the controls in template order, at the template's places.
TEST_F(StatusDialogTest, TheDialogHasTheTemplatesControlsInZOrder)
{
    HWND printDialog = StartJob();
    ASSERT_NE(printDialog, nullptr);
    HWND dialog = printStatusDialog;
    ExpectChildrenAsTemplate(dialog, CONTROLS);
    EXPECT_EQ(WindowText(dialog), "Printing Graph...");
    PostMessageA(printDialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(PumpUntilJobEnds());
}

}  // namespace
