// Settings in the real registry: what a close writes, what the next start
// reads back, what a start makes of every kind of damaged or partial key, and
// the colour chooser's custom colours.
#include "ShellTestSupport.h"

#include <algorithm>
#include <cstring>

#include "model/CommandIds.h"
#include "model/ValueTexts.h"
#include "shell/MainWindow.h"
#include "app/RegistryStore.h"
#include "app/ShellState.h"

namespace {

// The registry's raw bytes are compared, so a number of either registry type is built here in the
// same way: 500 is 0x1F4 and becomes F4 01 00 00.
std::vector<uint8_t> NumberBytes(int32_t value)
{
    uint8_t bytes[4];
    std::memcpy(bytes, &value, 4);  // little-endian, as the registry keeps DWORDs
    return {bytes, bytes + 4};
}

// Two pointers in the braces select the vector's range constructor, not a list of two elements.
// "-1" gives the three bytes '-', '1' and zero.
std::vector<uint8_t> TextBytes(const char* text)
{
    return {text, text + std::strlen(text) + 1};  // the terminating zero is stored
}

// Wine keeps a key's values sorted by name and enumerates them so; Windows
// enumerates them in the order they were written.
bool NameBefore(const StoredValue& a, const StoredValue& b)
{
    return lstrcmpiA(a.name.c_str(), b.name.c_str()) < 0;
}

// Checks the names, types and bytes of a whole key, so an extra value fails as much as a missing
// one. The expected list must be in the order of writing; the same list in name order is accepted
// too.
void ExpectKeyHolds(const std::vector<StoredValue>& expected)
{
    std::vector<StoredValue> stored = EnumerateValues(SETTINGS_KEY);
    // The loops below index both lists by the same i, so unequal sizes must end the helper here.
    // It ends only the helper, and the calling test goes on.
    ASSERT_EQ(stored.size(), expected.size());
    std::vector<StoredValue> inOrder = expected;
    bool writtenOrder = true;
    for (size_t i = 0; i < stored.size(); ++i) {
        // One differing name is enough to switch the whole comparison to name order; the two
        // orders are never mixed.
        writtenOrder &= stored[i].name == expected[i].name;
    }
    if (!writtenOrder) {
        // Only the expected list is sorted. The stored one stays as enumerated, so any third order
        // still fails.
        std::sort(inOrder.begin(), inOrder.end(), NameBefore);
    }
    for (size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(stored[i].name, inOrder[i].name) << i;
        EXPECT_EQ(stored[i].type, inOrder[i].type) << inOrder[i].name;
        EXPECT_EQ(stored[i].data, inOrder[i].data) << inOrder[i].name;
    }
}

using SettingsTest = MainWindowFixture;

// Changes something of each kind (placement, switches, methods, a text, a colour), closes, and
// compares the complete key. Values left alone must be written too, with their defaults.
TEST_F(SettingsTest, CloseWritesTheTwentyEightValuesOfTheLayout)
{
    OpenWindow();
    // The key holds a size and not edges: the right edge here is 40 + 500 = 540, yet 500 is what
    // must be stored.
    MoveWindow(window, 40, 30, 500, 400, TRUE);
    // SendMessage returns only after the window has handled the command, so all four changes are
    // in the record before the close.
    SendMessageA(window, WM_COMMAND, IDM_TANGENT, 0);
    SendMessageA(window, WM_COMMAND, IDM_GRID_LINES, 0);
    SendMessageA(window, WM_COMMAND, IDM_POINT_SONAR, 0);
    SendMessageA(window, WM_COMMAND, IDM_UNCONNECTED_DOTS, 0);
    // Only the text is changed and no parse follows, so the key must receive the text itself. What
    // is left of the longer default behind the new terminator must not be stored: three bytes are
    // expected.
    std::strcpy(ValueText(graphSettings, ValueIndex::MinimumX), "-1");  // shorter than its default
    Color(graphSettings, ColorElement::Axis) = 0x00123456;
    ASSERT_TRUE(CloseWindow());

    // Placement as moved, grid lines now off, sonar on, unconnected dots
    // (121), tangent (129); the colours of the default table with Axis
    // changed; the default texts with Minimum X changed.
    const std::vector<StoredValue> expected = {
        {"Window X Placement", REG_DWORD, NumberBytes(40)},
        {"Window Y Placement", REG_DWORD, NumberBytes(30)},
        {"Window Width", REG_DWORD, NumberBytes(500)},
        {"Window Height", REG_DWORD, NumberBytes(400)},
        {"Grid", REG_BINARY, NumberBytes(0)},
        {"Sonar", REG_BINARY, NumberBytes(1)},
        {"Connect Method", REG_DWORD, NumberBytes(121)},
        {"Graph Method", REG_DWORD, NumberBytes(129)},
        {"Asymptote Color", REG_DWORD, NumberBytes(0x000000FF)},
        {"Axis Color", REG_DWORD, NumberBytes(0x00123456)},
        {"Background Color", REG_DWORD, NumberBytes(0x00FFFFFF)},
        {"Grid Line Color", REG_DWORD, NumberBytes(0x00808000)},
        {"Point Color", REG_DWORD, NumberBytes(0x000000FF)},
        {"Point Connection Color", REG_DWORD, NumberBytes(0x00FF0000)},
        {"Point Sonar Color", REG_DWORD, NumberBytes(0x000000FF)},
        {"Tick Mark Color", REG_DWORD, NumberBytes(0x00FF0000)},
        {"A Modifier", REG_SZ, TextBytes("1")},
        {"B Modifier", REG_SZ, TextBytes("1")},
        {"C Modifier", REG_SZ, TextBytes("0")},
        {"D Modifier", REG_SZ, TextBytes("0")},
        {"Tick Mark Size", REG_SZ, TextBytes(".01")},
        {"Sonar Width", REG_SZ, TextBytes(".006")},
        {"Minimum X", REG_SZ, TextBytes("-1")},
        {"Maximum X", REG_SZ, TextBytes("3p")},
        {"X Tick Mark Frequency", REG_SZ, TextBytes(".0833333333333333p")},
        {"Minimum Y", REG_SZ, TextBytes("-4")},
        {"Maximum Y", REG_SZ, TextBytes("4")},
        {"Y Tick Mark Frequency", REG_SZ, TextBytes("1")},
    };
    ExpectKeyHolds(expected);
    EXPECT_TRUE(EnumerateValues(CUSTOM_COLORS_KEY).empty()) << "the custom colours are not the window's to write";
}

// Compares two records field by field. Texts are compared up to their terminator, so leftover
// bytes behind it do not count.
void ExpectSameRecord(const GraphSettings& actual, const GraphSettings& expected, const std::string& where)
{
    EXPECT_STREQ(actual.functionName, expected.functionName) << where;
    EXPECT_EQ(actual.gridLines, expected.gridLines) << where;
    EXPECT_EQ(actual.connectMethod, expected.connectMethod) << where;
    EXPECT_EQ(actual.graphMethod, expected.graphMethod) << where;
    EXPECT_EQ(actual.pointSonar, expected.pointSonar) << where;
    for (int i = 0; i < COLOR_ELEMENT_COUNT; ++i) {
        EXPECT_EQ(actual.colors[i], expected.colors[i]) << where << ", colour " << i;
    }
    for (int i = 0; i < VALUE_COUNT; ++i) {
        EXPECT_STREQ(actual.valueTexts[i], expected.valueTexts[i]) << where << ", text " << i;
        // The bits are compared, not the numbers: a NaN equals the same NaN, which == would deny,
        // and 0.0 differs from -0.0.
        EXPECT_EQ(std::memcmp(&actual.values[i], &expected.values[i], sizeof(double)), 0)
            << where << ", value " << i << ": " << actual.values[i] << " against " << expected.values[i];
    }
}

// Gives screen coordinates of the whole window with its frame, the same terms in which MoveWindow
// places a top-level window.
RECT WindowRect(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

// Takes a size where RECT holds edges: for 60, 50, 640, 480 the rectangle must end at 700 and 530.
void ExpectRect(const RECT& rect, int32_t x, int32_t y, int32_t width, int32_t height, const std::string& where)
{
    EXPECT_EQ(rect.left, x) << where;
    EXPECT_EQ(rect.top, y) << where;
    EXPECT_EQ(rect.right - rect.left, width) << where;
    EXPECT_EQ(rect.bottom - rect.top, height) << where;
}

// A full round trip: change, close, spoil the record in memory, start again. What then matches can
// only have come through the registry or from the defaults.
TEST_F(SettingsTest, NextStartBringsEverythingBack)
{
    OpenWindow();
    MoveWindow(window, 60, 50, 640, 480, TRUE);
    SendMessageA(window, WM_COMMAND, IDM_COSECANT, 0);
    SendMessageA(window, WM_COMMAND, IDM_NO_POINT_CONNECTION, 0);
    SendMessageA(window, WM_COMMAND, IDM_POINT_SONAR, 0);
    std::strcpy(ValueText(graphSettings, ValueIndex::MinimumX), "-1");
    std::strcpy(ValueText(graphSettings, ValueIndex::MaximumY), "2.5");
    std::strcpy(ValueText(graphSettings, ValueIndex::XTickMarkFrequency), "p");
    Color(graphSettings, ColorElement::Background) = 0x00E0F0FF;
    // The copies above changed texts only. Without this parse the saved record would hold the old
    // numbers, and the comparison with the second start would fail on them.
    ParseValueTexts(graphSettings);
    const GraphSettings before = graphSettings;
    ASSERT_TRUE(CloseWindow());

    // The record is a global that outlives the window. Filling it with a pattern keeps values of
    // the first run from passing as loaded ones.
    std::memset(&graphSettings, 0x55, sizeof graphSettings);
    OpenWindow();
    ExpectSameRecord(graphSettings, before, "second start");
    EXPECT_EQ(Value(graphSettings, ValueIndex::MinimumX), -1.0);
    // Shows that the texts were parsed again at the start, as the numbers themselves are not among
    // the stored values: "p" must come out as exactly PI_VALUE.
    EXPECT_EQ(Value(graphSettings, ValueIndex::XTickMarkFrequency), PI_VALUE);
    ExpectShows(window, {IDM_COSECANT, IDM_NO_POINT_CONNECTION, 1, 1, "Cosecant"}, "second start");
    ExpectRect(WindowRect(window), 60, 50, 640, 480, "second start");
    EXPECT_EQ(graphDirty, 0) << "drawn afresh at the first paint";
}

// One way of showing the window before it is closed, as one or two ShowWindow calls in a row.
struct ShowStateCase {
    const char* name;
    int firstShow;
    int secondShow;  // 0: none
};

// The third row minimises a maximised window, where neither its present rectangle nor the one
// before minimising is the normal one.
const ShowStateCase SHOW_STATES[] = {
    {"maximised", SW_MAXIMIZE, 0},
    {"minimised", SW_MINIMIZE, 0},
    {"minimised from maximised", SW_MAXIMIZE, SW_MINIMIZE},
};

// Each row places the window, changes its show state and closes it; the key must still hold the
// rectangle given to MoveWindow. A second start then has to come up at that rectangle.
TEST_F(SettingsTest, MaximisedOrMinimisedWindowIsStoredWithItsNormalRectangle)
{
    for (const ShowStateCase& row : SHOW_STATES) {
        OpenWindow();
        MoveWindow(window, 70, 80, 520, 360, TRUE);
        ShowWindow(window, row.firstShow);
        if (row.secondShow != 0) {
            ShowWindow(window, row.secondShow);
        }
        // Lets messages posted by the state changes be handled before the close.
        PumpMessages(window, accelerators);
        ASSERT_TRUE(CloseWindow()) << row.name;
        std::vector<StoredValue> stored = EnumerateValues(SETTINGS_KEY);
        // Looks a number up by name and accepts it only with four bytes of data. The type is not
        // checked here.
        auto number = [&](const char* name) {
            for (const StoredValue& value : stored) {
                if (value.name == name && value.data.size() == 4) {
                    int32_t n;
                    std::memcpy(&n, value.data.data(), 4);
                    return n;
                }
            }
            // Stands for a missing or wrongly sized value. It equals none of the expected numbers,
            // so the check that asked for it fails.
            return -999999;
        };
        EXPECT_EQ(number("Window X Placement"), 70) << row.name;
        EXPECT_EQ(number("Window Y Placement"), 80) << row.name;
        EXPECT_EQ(number("Window Width"), 520) << row.name;
        EXPECT_EQ(number("Window Height"), 360) << row.name;

        OpenWindow();
        EXPECT_FALSE(IsZoomed(window)) << row.name;
        EXPECT_FALSE(IsIconic(window)) << row.name;
        ExpectRect(WindowRect(window), 70, 80, 520, 360, row.name);
        DestroyWindow(window);
        // Takes what the destroyed window left in the queue, a WM_QUIT included, which would
        // otherwise end the first pump of the next row early.
        PumpMessages(nullptr, nullptr);
        // Each row must start without a key, or it would open with the placement of the row
        // before.
        DeleteSettingsKey();
    }
}

// Where a start without a stored placement leaves the window: where
// CreateWindowEx puts a new overlapped window with CW_USEDEFAULT.
RECT CreationPlacement()
{
    // A class with the default window procedure, so that no code of the program has a say in where
    // this window lands.
    WNDCLASSA reference = {};
    reference.lpfnWndProc = DefWindowProcA;
    reference.hInstance = GetModuleHandleA(nullptr);
    reference.lpszClassName = "Curvello placement reference";
    RegisterClassA(&reference);
    HWND window = CreateWindowExA(0, reference.lpszClassName, "Curvello", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                                  LoadMenuA(reference.hInstance, "GRAPH"), reference.hInstance, nullptr);
    // Must be read while the window exists. DestroyWindow then also frees the menu attached to it.
    RECT rect = WindowRect(window);
    DestroyWindow(window);
    // A class can be unregistered only when no window of it is left, hence after DestroyWindow.
    UnregisterClassA(reference.lpszClassName, reference.hInstance);
    return rect;
}

// Selects what a row's window is compared with: the reference window, or the row's own numbers. A
// key that exists but holds no placement belongs to Stored, with 0, 0, 320 and 200.
enum class Placement {
    Creation,
    Stored
};

// One state of the registry and the record a start must make of it. The expectation is written as
// a difference from the defaults, so a row names only the values that are taken.
struct LoadCase {
    const char* name;
    void (*prepare)();                        // writes the registry before the start
    void (*change)(GraphSettings& expected);  // what differs from the defaults
    Placement placement;
    // Borrows RECT for four numbers: right holds the width and bottom the height, so it must go to
    // ExpectRect and not to EqualRect.
    RECT stored;  // x, y, width, height when Stored
};

void NoChange(GraphSettings&) {}

// Copies without a length check, so the text must fit its slot with the terminator; the longest
// one passed here has 49 characters.
void Text(GraphSettings& s, ValueIndex i, const char* text)
{
    std::strcpy(ValueText(s, i), text);
}

// These three lie around the limit: with its terminator the first takes 50 bytes, the second 51
// and the third 61. The differing digits tell in a failure which text was taken.
const std::string LONG_49(49, '7');
const std::string LONG_50(50, '8');
const std::string LONG_60(60, '9');

// Where a key exists, each missing number of the placement falls back by itself: a stored x of 10
// and height of 250 give 10, 0, 320, 250. The lambdas capture nothing, as they must convert to
// plain function pointers.
const LoadCase LOAD_CASES[] = {
    {"no key: defaults, the window where it was made", [] {}, NoChange, Placement::Creation, {}},
    {"an empty key: defaults at (0, 0), 320 by 200",
     [] { RegCloseKey(CreateSettingsKey()); },
     NoChange,
     Placement::Stored,
     {0, 0, 320, 200}},
    {"only the custom colours stored: as an empty key",
     [] {
         // Saving the colours makes the settings key along with its subkey, so the start finds a
         // key that holds no values of its own.
         COLORREF colors[CUSTOM_COLOR_COUNT] = {};
         SaveCustomColors(colors);
     },
     NoChange,
     Placement::Stored,
     {0, 0, 320, 200}},
    {"some values missing: they keep their defaults",
     [] {
         HKEY key = CreateSettingsKey();
         SetNumber(key, "Graph Method", REG_DWORD, IDM_TANGENT);
         SetNumber(key, "Window X Placement", REG_DWORD, 10);
         SetNumber(key, "Window Height", REG_DWORD, 250);
         SetNumber(key, "Point Color", REG_DWORD, 0x00008000);
         SetText(key, "Minimum X", "-1");
         RegCloseKey(key);
     },
     [](GraphSettings& s) {
         s.graphMethod = IDM_TANGENT;
         // The name is not among the stored values; it has to follow from the stored code, so both
         // fields change together.
         std::strcpy(s.functionName, "Tangent");
         Color(s, ColorElement::Point) = 0x00008000;
         Text(s, ValueIndex::MinimumX, "-1");
     },
     Placement::Stored,
     {10, 0, 320, 250}},
    {"a Grid of 5 and a Sonar of 7 count as on",
     [] {
         HKEY key = CreateSettingsKey();
         SetNumber(key, "Grid", REG_BINARY, 5);
         SetNumber(key, "Sonar", REG_BINARY, 7);
         RegCloseKey(key);
     },
     [](GraphSettings& s) {
         // The record keeps the stored number and does not reduce it to 1. The menu check in
         // ExpectShows only asks whether it is zero.
         s.gridLines = 5;
         s.pointSonar = 7;
     },
     Placement::Stored,
     {0, 0, 320, 200}},
    {"Grid 0 and Sonar 1",
     [] {
         HKEY key = CreateSettingsKey();
         SetNumber(key, "Grid", REG_BINARY, 0);
         SetNumber(key, "Sonar", REG_BINARY, 1);
         SetNumber(key, "Connect Method", REG_DWORD, IDM_UNCONNECTED_DOTS);
         RegCloseKey(key);
     },
     [](GraphSettings& s) {
         s.gridLines = 0;
         s.pointSonar = 1;
         s.connectMethod = IDM_UNCONNECTED_DOTS;
     },
     Placement::Stored,
     {0, 0, 320, 200}},
    {"negative placement comes back unchanged",
     [] {
         HKEY key = CreateSettingsKey();
         // Stored as the DWORD 0xFFFFFFD8, which must be read back as signed to give -40 again.
         SetNumber(key, "Window X Placement", REG_DWORD, -40);
         SetNumber(key, "Window Y Placement", REG_DWORD, -30);
         SetNumber(key, "Window Width", REG_DWORD, 500);
         SetNumber(key, "Window Height", REG_DWORD, 400);
         RegCloseKey(key);
     },
     NoChange,
     Placement::Stored,
     {-40, -30, 500, 400}},
    {"values of other types keep their defaults",
     [] {
         HKEY key = CreateSettingsKey();
         SetNumber(key, "Grid", REG_DWORD, 0);  // REG_BINARY in the layout
         SetNumber(key, "Sonar", REG_DWORD, 1);
         // The digits are those of the tangent code, so a reader that converted texts to numbers
         // would show up as a changed function.
         SetText(key, "Graph Method", "129");  // REG_DWORD in the layout
         SetNumber(key, "Connect Method", REG_BINARY, IDM_UNCONNECTED_DOTS);
         SetText(key, "Window Width", "600");
         SetNumber(key, "Window Height", REG_DWORD, 300);  // right: taken
         SetNumber(key, "Axis Color", REG_BINARY, 0x00123456);
         SetNumber(key, "Minimum X", REG_DWORD, 5);  // REG_SZ in the layout
         // Two bytes, '9' and its zero: well formed as a text, so the type alone decides that it
         // is not taken.
         SetBytes(key, "Maximum Y", REG_EXPAND_SZ, "9", 2);
         SetBytes(key, "Minimum Y", REG_BINARY, "-3", 3);
         RegCloseKey(key);
     },
     NoChange,
     Placement::Stored,
     {0, 0, 320, 300}},
    {"numbers of other sizes keep their defaults",
     [] {
         HKEY key = CreateSettingsKey();
         const uint8_t two[2] = {0x10, 0x00};
         // The low four bytes are 129, the tangent code. Reading just the first four would change
         // the function, so this tells refusing from cutting off.
         const uint8_t eight[8] = {129, 0, 0, 0, 0, 0, 0, 0};
         const uint8_t three[3] = {0x00, 0x80, 0x00};
         const uint8_t five[5] = {0, 0, 0, 0, 0};
         SetBytes(key, "Window X Placement", REG_DWORD, two, sizeof two);
         SetBytes(key, "Graph Method", REG_DWORD, eight, sizeof eight);
         SetBytes(key, "Point Color", REG_DWORD, three, sizeof three);
         SetBytes(key, "Grid", REG_BINARY, five, sizeof five);
         RegCloseKey(key);
     },
     NoChange,
     Placement::Stored,
     {0, 0, 320, 200}},
    {"texts: 49 characters fit, longer ones and unterminated 50 keep their defaults",
     [] {
         HKEY key = CreateSettingsKey();
         SetText(key, "A Modifier", LONG_49.c_str());
         SetText(key, "B Modifier", LONG_50.c_str());
         SetText(key, "Maximum X", LONG_60.c_str());
         // All 50 bytes are characters. With the terminator it lacks the text would need 51, so it
         // is refused like B Modifier.
         SetBytes(key, "D Modifier", REG_SZ, LONG_50.data(), 50);  // no terminator
         // A missing terminator alone is no reason to refuse: one byte leaves room for the zero,
         // and the text becomes "7".
         SetBytes(key, "C Modifier", REG_SZ, "7", 1);              // no terminator, short
         // Five bytes are stored: '-', '3', zero, 'z', 'z'. The record must end up with "-3".
         SetBytes(key, "Minimum Y", REG_SZ, "-3\0zz", 5);          // ends at its first zero
         // A value that exists with no data differs from a missing one: it replaces the default by
         // an empty text.
         SetBytes(key, "Sonar Width", REG_SZ, "", 0);              // nothing at all: empty
         RegCloseKey(key);
     },
     [](GraphSettings& s) {
         Text(s, ValueIndex::A, LONG_49.c_str());
         Text(s, ValueIndex::C, "7");
         Text(s, ValueIndex::MinimumY, "-3");
         // The parse of the expected record turns this empty text into a number by the same
         // function, so the test assumes no particular result.
         Text(s, ValueIndex::SonarWidth, "");
     },
     Placement::Stored,
     {0, 0, 320, 200}},
    {"codes outside their enumerations keep their defaults",
     [] {
         HKEY key = CreateSettingsKey();
         // A real command of the menu, but not a function. Being a known command id is not enough
         // to be taken.
         SetNumber(key, "Graph Method", REG_DWORD, IDM_EXIT);
         SetNumber(key, "Connect Method", REG_DWORD, IDM_GRID_LINES);
         RegCloseKey(key);
     },
     NoChange,
     Placement::Stored,
     {0, 0, 320, 200}},
    {"a code of the other group keeps the default",
     [] {
         HKEY key = CreateSettingsKey();
         // Each code is valid, only under the other name, so the two groups must be checked
         // separately.
         SetNumber(key, "Graph Method", REG_DWORD, IDM_CONNECTED_DOTS);
         SetNumber(key, "Connect Method", REG_DWORD, IDM_SINE);
         RegCloseKey(key);
     },
     NoChange,
     Placement::Stored,
     {0, 0, 320, 200}},
    {"every function code is taken",
     [] {
         HKEY key = CreateSettingsKey();
         SetNumber(key, "Graph Method", REG_DWORD, IDM_SECANT);
         SetNumber(key, "Connect Method", REG_DWORD, IDM_NO_POINT_CONNECTION);
         RegCloseKey(key);
     },
     [](GraphSettings& s) {
         s.graphMethod = IDM_SECANT;
         std::strcpy(s.functionName, "Secant");
         s.connectMethod = IDM_NO_POINT_CONNECTION;
     },
     Placement::Stored,
     {0, 0, 320, 200}},
};

// Runs each row from an empty registry: prepare the key, start, build the expected record, then
// compare the record, the menu, the title and the window's rectangle.
TEST_F(SettingsTest, StartMakesTheBestOfWhatTheKeyHolds)
{
    const RECT creation = CreationPlacement();
    for (const LoadCase& row : LOAD_CASES) {
        // Comes before prepare, since the rows write only some values and would otherwise inherit
        // the rest.
        DeleteSettingsKey();
        row.prepare();
        OpenWindow();

        GraphSettings expected;
        MakeDefaultSettings(expected);
        row.change(expected);
        // Has to follow the row's change, so that the expected numbers belong to the changed
        // texts.
        ParseValueTexts(expected);
        ExpectSameRecord(graphSettings, expected, row.name);
        ExpectShows(window,
                    {expected.graphMethod, expected.connectMethod, expected.gridLines, expected.pointSonar,
                     expected.functionName},
                    row.name);
        for (int i = 0; i < VALUE_COUNT; ++i) {
            // strnlen stops at the end of the slot even if no terminator is there. The text of 49
            // characters reaches the limit exactly.
            EXPECT_LE(strnlen(graphSettings.valueTexts[i], VALUE_TEXT_SIZE), 49u) << row.name;
        }
        RECT rect = WindowRect(window);
        if (row.placement == Placement::Creation) {
            EXPECT_TRUE(EqualRect(&rect, &creation)) << row.name;
        } else {
            ExpectRect(rect, row.stored.left, row.stored.top, row.stored.right, row.stored.bottom, row.name);
        }
        DestroyWindow(window);
        PumpMessages(nullptr, nullptr);
    }
}

// A COLORREF is 0x00BBGGRR, so 0x00FF0000 is blue and 0x000000FF is red. The second half is white
// throughout.
const COLORREF DEFAULT_CUSTOM_COLORS[CUSTOM_COLOR_COUNT] = {
    0x00000000, 0x00808000, 0x00FF0000, 0x00FF0000, 0x000000FF, 0x000000FF, 0x000000FF, 0x00FFFFFF,
    0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF,
};

using CustomColorsTest = RegistryFixture;

// With no key at all, loading must still fill the whole array.
TEST_F(CustomColorsTest, NothingStoredGivesTheSixteenDefaults)
{
    COLORREF colors[CUSTOM_COLOR_COUNT];
    // An entry the loader leaves untouched would stay 0x77777777, which is none of the defaults.
    std::memset(colors, 0x77, sizeof colors);
    LoadCustomColors(colors);
    for (int i = 0; i < CUSTOM_COLOR_COUNT; ++i) {
        EXPECT_EQ(colors[i], DEFAULT_CUSTOM_COLORS[i]) << i;
    }
}

// Checks the stored form and the way back separately, so that a save and a load that err alike
// cannot pass together.
TEST_F(CustomColorsTest, SavedColoursAreSixteenDwordsAndComeBack)
{
    COLORREF saved[CUSTOM_COLOR_COUNT];
    for (int i = 0; i < CUSTOM_COLOR_COUNT; ++i) {
        // Gives sixteen different colours with three different channels, from 0x00010203 to
        // 0x00102030, so swapped entries or swapped channels are noticed.
        saved[i] = 0x00010203u * static_cast<COLORREF>(i + 1);
    }
    SaveCustomColors(saved);
    EXPECT_TRUE(SettingsKeyExists()) << "made along with its subkey";

    std::vector<StoredValue> expected;
    for (int i = 0; i < CUSTOM_COLOR_COUNT; ++i) {
        expected.push_back(
            {"Color Value " + std::to_string(i), REG_DWORD, NumberBytes(static_cast<int32_t>(saved[i]))});
    }
    std::vector<StoredValue> stored = EnumerateValues(CUSTOM_COLORS_KEY);
    ASSERT_EQ(stored.size(), expected.size());
    // Both lists are sorted by the same rule, so the order of enumeration does not matter here. By
    // name, "Color Value 10" comes before "Color Value 2".
    std::sort(stored.begin(), stored.end(), NameBefore);
    std::sort(expected.begin(), expected.end(), NameBefore);
    for (size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(stored[i].name, expected[i].name);
        EXPECT_EQ(stored[i].type, static_cast<DWORD>(REG_DWORD)) << expected[i].name;
        EXPECT_EQ(stored[i].data, expected[i].data) << expected[i].name;
    }

    COLORREF loaded[CUSTOM_COLOR_COUNT] = {};
    LoadCustomColors(loaded);
    for (int i = 0; i < CUSTOM_COLOR_COUNT; ++i) {
        EXPECT_EQ(loaded[i], saved[i]) << i;
    }
}

// Each entry stands for itself: one good value is taken although its neighbours are malformed and
// twelve of the sixteen are missing.
TEST_F(CustomColorsTest, MissingOrMalformedColoursKeepTheirDefaults)
{
    HKEY key = nullptr;
    ASSERT_EQ(
        RegCreateKeyExA(HKEY_CURRENT_USER, CUSTOM_COLORS_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    SetNumber(key, "Color Value 3", REG_DWORD, 0x00445566);    // taken
    // The same number as the good entry, so taking it in spite of its type would be visible at
    // index 4.
    SetNumber(key, "Color Value 4", REG_BINARY, 0x00445566);   // another type
    SetBytes(key, "Color Value 5", REG_DWORD, "\x01\x02", 2);  // too short
    SetText(key, "Color Value 15", "red");
    RegCloseKey(key);

    COLORREF colors[CUSTOM_COLOR_COUNT];
    LoadCustomColors(colors);
    for (int i = 0; i < CUSTOM_COLOR_COUNT; ++i) {
        EXPECT_EQ(colors[i], i == 3 ? 0x00445566u : DEFAULT_CUSTOM_COLORS[i]) << i;
    }
}

}  // namespace
