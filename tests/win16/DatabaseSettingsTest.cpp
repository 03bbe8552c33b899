// The 16-bit program's settings in the registration database under Wine: one
// subkey of HKEY_CLASSES_ROOT\Software\Ferrowind\Curvello per value, holding
// its text; the real main window in this process, as the shared tests make it.
#include "tests/shell/ShellTestSupport.h"

#include <cstring>
#include <map>
#include <string>

#include "model/CommandIds.h"
#include "shell/MainWindow.h"
#include "app/ShellState.h"
#include "win16/DatabaseSettings.h"

namespace {

using DatabaseTest = MainWindowFixture;

// Stores `text` as the text of subkey `name` of the settings key.
void Store(const char* name, const char* text)
{
    const std::string path = std::string(DATABASE_SETTINGS_KEY) + "\\" + name;
    ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, path.c_str(), REG_SZ, text, static_cast<DWORD>(std::strlen(text))),
              ERROR_SUCCESS)
        << name;
}

// Every value subkey of the settings key with its text.
std::map<std::string, std::string> StoredTexts()
{
    std::map<std::string, std::string> texts;
    HKEY key;
    if (RegOpenKeyA(HKEY_CLASSES_ROOT, DATABASE_SETTINGS_KEY, &key) != ERROR_SUCCESS) {
        return texts;
    }
    for (DWORD index = 0;; ++index) {
        char name[256];
        if (RegEnumKeyA(key, index, name, sizeof name) != ERROR_SUCCESS) {
            break;
        }
        char text[256] = {};
        LONG size = sizeof text;
        RegQueryValueA(key, name, text, &size);
        texts[name] = text;
    }
    RegCloseKey(key);
    return texts;
}

RECT OuterRect(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

// First run: no key. Sine, Connected Dots, grid lines and sonar on, both
// check marks set, Sonar Width ".01"; the window keeps its creation place.
TEST_F(DatabaseTest, FirstRunHasSonarOnAndSonarWidthPointZeroOne)
{
    OpenWindow();
    ExpectShows(window, {IDM_SINE, IDM_CONNECTED_DOTS, 1, 1, "Sine"}, "first run");
    EXPECT_TRUE(IsChecked(IDM_POINT_SONAR));
    EXPECT_TRUE(IsChecked(IDM_GRID_LINES));
    EXPECT_STREQ(ValueText(graphSettings, ValueIndex::SonarWidth), ".01");
    EXPECT_EQ(Value(graphSettings, ValueIndex::SonarWidth), 0.01);
    EXPECT_FALSE(SettingsKeyExists());
}

// "Window Y Placement" stored, "Window X Placement" not: the key is opened, so
// the window moves, to x 0 (the default), y as stored, 320 by 200.
TEST_F(DatabaseTest, StoredTopWithoutLeftPutsTheLeftEdgeAtZero)
{
    Store("Window Y Placement", "37");
    OpenWindow();
    const RECT rect = OuterRect(window);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 37);
    EXPECT_EQ(rect.right - rect.left, 320);
    EXPECT_EQ(rect.bottom - rect.top, 200);
}

// After a close every value stands in its subkey as a text: numbers as "%i",
// colours as "%lu" (blue, 0x00FF0000, is 16711680), texts as they are.
TEST_F(DatabaseTest, CloseStoresEveryValueAsItsText)
{
    OpenWindow();
    MoveWindow(window, -5, 12, 400, 300, TRUE);
    SendMessageA(window, WM_COMMAND, IDM_TANGENT, 0);
    SendMessageA(window, WM_COMMAND, IDM_UNCONNECTED_DOTS, 0);
    SendMessageA(window, WM_COMMAND, IDM_GRID_LINES, 0);
    std::strcpy(ValueText(graphSettings, ValueIndex::MinimumX), "-1");
    ASSERT_TRUE(CloseWindow());
    const std::map<std::string, std::string> expected = {
        {"Window X Placement", "-5"},
        {"Window Y Placement", "12"},
        {"Window Width", "400"},
        {"Window Height", "300"},
        {"Grid", "0"},
        {"Sonar", "1"},
        {"Connect Method", "121"},
        {"Graph Method", "129"},
        {"Asymptote Color", "255"},
        {"Axis Color", "0"},
        {"Background Color", "16777215"},
        {"Grid Line Color", "8421376"},
        {"Point Color", "255"},
        {"Point Connection Color", "16711680"},
        {"Point Sonar Color", "255"},
        {"Tick Mark Color", "16711680"},
        {"A Modifier", "1"},
        {"B Modifier", "1"},
        {"C Modifier", "0"},
        {"D Modifier", "0"},
        {"Tick Mark Size", ".01"},
        {"Sonar Width", ".01"},
        {"Minimum X", "-1"},
        {"Maximum X", "3p"},
        {"X Tick Mark Frequency", ".0833333333333333p"},
        {"Minimum Y", "-4"},
        {"Maximum Y", "4"},
        {"Y Tick Mark Frequency", "1"},
    };
    EXPECT_EQ(StoredTexts(), expected);
    // Nothing goes to the 32-bit program's key.
    HKEY key;
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, DATABASE_SETTINGS_KEY, 0, KEY_READ, &key), ERROR_SUCCESS);
}

// What a close stores comes back at the next start: colours as the same
// COLORREF, the placement, the flags, the codes and the texts.
TEST_F(DatabaseTest, StoredSettingsComeBack)
{
    OpenWindow();
    MoveWindow(window, 30, 40, 500, 350, TRUE);
    SendMessageA(window, WM_COMMAND, IDM_COSECANT, 0);
    SendMessageA(window, WM_COMMAND, IDM_POINT_SONAR, 0);
    Color(graphSettings, ColorElement::Background) = 0x00123456;
    std::strcpy(ValueText(graphSettings, ValueIndex::A), "2p");
    ASSERT_TRUE(CloseWindow());
    std::memset(&graphSettings, 0, sizeof graphSettings);
    OpenWindow();
    ExpectShows(window, {IDM_COSECANT, IDM_CONNECTED_DOTS, 1, 0, "Cosecant"}, "second run");
    EXPECT_EQ(Color(graphSettings, ColorElement::Background), 0x00123456u);
    EXPECT_EQ(Color(graphSettings, ColorElement::PointConnection), 0x00FF0000u);
    EXPECT_STREQ(ValueText(graphSettings, ValueIndex::A), "2p");
    EXPECT_EQ(Value(graphSettings, ValueIndex::A), 2 * 3.141592653589793115997963468544185161590576171875);
    const RECT rect = OuterRect(window);
    EXPECT_EQ(rect.left, 30);
    EXPECT_EQ(rect.top, 40);
    EXPECT_EQ(rect.right - rect.left, 500);
    EXPECT_EQ(rect.bottom - rect.top, 350);
}

// Numbers are read as atol reads them and the 16-bit fields keep the low 16
// bits: 65665 is 65536 + 129, the tangent; 65536 is 0, grid lines off;
// 65538 is 2, sonar on; 65636 is 100 for the left edge.
TEST_F(DatabaseTest, NumbersKeepTheirLowSixteenBits)
{
    Store("Graph Method", "65665");
    Store("Grid", "65536");
    Store("Sonar", "65538");
    Store("Window X Placement", "65636");
    Store("Window Y Placement", "-3");
    Store("Point Color", "16711680");
    OpenWindow();
    EXPECT_EQ(graphSettings.graphMethod, IDM_TANGENT);
    EXPECT_STREQ(graphSettings.functionName, "Tangent");
    EXPECT_EQ(graphSettings.gridLines, 0);
    EXPECT_FALSE(IsChecked(IDM_GRID_LINES));
    EXPECT_EQ(graphSettings.pointSonar, 2);
    EXPECT_TRUE(IsChecked(IDM_POINT_SONAR));
    EXPECT_EQ(Color(graphSettings, ColorElement::Point), 0x00FF0000u);
    const RECT rect = OuterRect(window);
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.top, -3);
}

// Unexpected texts get the 32-bit program's answers: a code outside its group
// keeps the default, and so does a text too long for its field (50 bytes for a
// value text, 20 for a number); a value of 49 characters is taken.
TEST_F(DatabaseTest, UnexpectedTextsKeepTheDefaults)
{
    const std::string longest(49, '7');
    Store("Connect Method", "5");
    Store("Graph Method", "125");
    Store("Minimum Y", std::string(50, '1').c_str());
    Store("Maximum Y", longest.c_str());
    Store("Window Width", "000000000000000000001");
    OpenWindow();
    EXPECT_EQ(graphSettings.connectMethod, IDM_CONNECTED_DOTS);
    EXPECT_EQ(graphSettings.graphMethod, IDM_SINE);
    EXPECT_STREQ(graphSettings.functionName, "Sine");
    EXPECT_STREQ(ValueText(graphSettings, ValueIndex::MinimumY), "-4");
    EXPECT_EQ(ValueText(graphSettings, ValueIndex::MaximumY), longest);
    const RECT rect = OuterRect(window);
    EXPECT_EQ(rect.right - rect.left, 320);
}

// The default Tick Mark Size on a client area of 640 x 480: the ticks are
// 5 pixels long (L = 5 halved by truncation), not 7. The x tick at pi/12 is
// column 266, round the x axis on row 240, in the Tick Mark colour, blue.
TEST_F(DatabaseTest, TickMarksAreFivePixelsLongAt640By480)
{
    OpenWindow();
    RECT outer = OuterRect(window);
    RECT client;
    GetClientRect(window, &client);
    MoveWindow(window, 0, 0, 640 + (outer.right - outer.left) - client.right,
               480 + (outer.bottom - outer.top) - client.bottom, TRUE);
    UpdateWindow(window);
    int32_t width = 0;
    int32_t height = 0;
    const std::vector<uint32_t> pixels = ReadClientPixels(window, width, height);
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 480);
    auto at = [&](int32_t x, int32_t y) { return pixels[static_cast<size_t>(y) * width + x]; };
    for (int32_t y = 238; y <= 242; ++y) {
        EXPECT_EQ(at(266, y), 0x00FF0000u) << "row " << y;
    }
    EXPECT_NE(at(266, 237), 0x00FF0000u);
    EXPECT_NE(at(266, 243), 0x00FF0000u);
}

}  // namespace
