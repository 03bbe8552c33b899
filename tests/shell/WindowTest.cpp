// The real main window in this process: its class, the commands with their
// check marks and caption, real keys through the accelerators, the About box
// and the close guard.
#include "ShellTestSupport.h"

#include <cstring>
#include <memory>

#include "model/CommandIds.h"
#include "shell/MainWindow.h"
#include "app/ShellState.h"
#include "tests/support/GraphCommandCases.h"

namespace {

// The first run: sine, connected dots, grid lines on, sonar off in the
// 32-bit program and on in the 16-bit one.
const GraphState DEFAULT_STATE = {IDM_SINE, IDM_CONNECTED_DOTS, 1, Expected().pointSonarDefault, "Sine"};

// GetUpdateRect is called with FALSE so that asking neither erases the background nor validates
// anything; the update region is the same before and after the check.
bool HasUpdateRegion(HWND window)
{
    RECT update;
    return GetUpdateRect(window, &update, FALSE) != 0;
}

using WindowTest = MainWindowFixture;

// Needs no OpenWindow: the class is looked up by name in this module, so the fixture's SetUp has
// to have registered it already.
TEST_F(WindowTest, ClassIsRegisteredAsTheProgramNeedsIt)
{
    WNDCLASSA windowClass = {};
    ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), Expected().className, &windowClass));
    EXPECT_EQ(windowClass.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(windowClass.lpfnWndProc, MainWindowProc);
    EXPECT_EQ(windowClass.cbClsExtra, 0);
    EXPECT_EQ(windowClass.cbWndExtra, 0);
    EXPECT_EQ(windowClass.hIcon != nullptr, Expected().classHasIcon);
    // LoadCursor with a null instance hands out the system's shared cursor, so the two handles can
    // be compared directly.
    EXPECT_EQ(windowClass.hCursor, LoadCursorA(nullptr, IDC_ARROW));
    LOGBRUSH brush = {};
    // The brush is judged by its contents, not its handle. GetObject returns the number of bytes
    // it filled in, so a full LOGBRUSH proves that the handle really is a brush.
    ASSERT_EQ(GetObjectA(windowClass.hbrBackground, sizeof brush, &brush), static_cast<int>(sizeof brush));
    EXPECT_EQ(brush.lbStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(brush.lbColor, 0x00FFFFFFu);
    EXPECT_STREQ(windowClass.lpszMenuName, "GRAPH");
}

TEST_F(WindowTest, FirstRunShowsTheDefaultSine)
{
    OpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetMenu(window), mainMenu);
    EXPECT_NE(mainMenu, nullptr);
    LONG style = GetWindowLongA(window, GWL_STYLE);
    EXPECT_EQ(style & (WS_OVERLAPPEDWINDOW | WS_VISIBLE), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ExpectShows(window, DEFAULT_STATE, "first run");
    EXPECT_EQ(graphDirty, 0) << "the first paint drew the picture";
    EXPECT_EQ(printInProgress, 0);
    EXPECT_EQ(printSetup.lStructSize, 66u);
    EXPECT_EQ(printSetup.hDevMode, nullptr);
    EXPECT_EQ(printThreadHandle, nullptr);
    EXPECT_EQ(printStatusDialog, nullptr);
}

// All rows run on one window and in table order, because each row's expected state builds on the
// one before. A row that is moved or skipped puts the rows after it out of step.
TEST_F(WindowTest, EveryCommandKeepsMarksCaptionAndPictureInStep)
{
    OpenWindow();
    for (const CommandCase& row : COMMAND_CASES) {
        std::string where = "command " + std::to_string(LOWORD(row.wParam)) + "/" + std::to_string(HIWORD(row.wParam));
        // UpdateWindow paints at once if a region is invalid, which clears what the row above left
        // behind. Without it a row that must not redraw would still find graphDirty at 1.
        UpdateWindow(window);
        ASSERT_EQ(graphDirty, 0) << where;
        ASSERT_FALSE(HasUpdateRegion(window)) << where;

        // The watcher has to be waiting before the command is sent, since a modal dialog keeps
        // SendMessage from returning until someone closes it.
        std::unique_ptr<DialogWatcher> cancel;
        if (row.dialog != nullptr) {
            cancel = std::make_unique<DialogWatcher>(
                row.dialog, [](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
        }
        EXPECT_EQ(SendMessageA(window, WM_COMMAND, row.wParam, 0), 0) << where;

        // The sonar column counts from the program's default: 0 is the default.
        GraphState after = row.after;
        // With a default of 0 the table's value stands; with a default of 1 the exclusive or turns
        // 0 into 1 and 1 into 0, so one table serves both programs.
        after.pointSonar ^= Expected().pointSonarDefault;
        ExpectShows(window, after, where);
        // The window belongs to this thread, so SendMessage runs its procedure directly and no
        // paint message is dispatched in between; a redraw asked for by the command is still
        // pending here.
        EXPECT_EQ(graphDirty, row.redraws ? 1 : 0) << where;
        // A common dialog that has closed uncovers part of the window, which
        // the system invalidates; no redraw of the picture, as graphDirty tells.
        if (row.dialog == nullptr) {
            EXPECT_EQ(HasUpdateRegion(window), row.redraws) << where;
        }
        // The print command works on another thread, so SendMessage may return before its dialog
        // is even up. Waiting for both the watcher and printInProgress keeps the job from reaching
        // into the next row.
        if (cancel != nullptr) {
            EXPECT_TRUE(PumpUntil(window, accelerators, [&] { return cancel->Seen() && printInProgress == 0; }))
                << where;
            EXPECT_EQ(graphDirty, 0) << where;
        }
    }
}

// Any value but 0 counts as on, so 5 must become 0. Flipping only the lowest bit would give 4,
// which is still on.
TEST_F(WindowTest, FlagHoldingFiveIsOnAndTheNextToggleClearsIt)
{
    OpenWindow();
    graphSettings.pointSonar = 5;
    SendMessageA(window, WM_COMMAND, IDM_POINT_SONAR, 0);
    EXPECT_EQ(graphSettings.pointSonar, 0);
    EXPECT_FALSE(IsChecked(IDM_POINT_SONAR));
}

struct SetGraphMethodCase {
    const char* name;
    int32_t oldId;
    int32_t newId;
    const char* nameAfter;  // the buffer held "Before" and, for connections, is not passed
    bool passBuffer;
};

// The rows share one menu and follow on from each other: the second puts the mark on
// IDM_COTANGENT, and the fourth takes it off again.
const SetGraphMethodCase SET_GRAPH_METHOD_CASES[] = {
    {"the same function again: still checked, name written again", IDM_SINE, IDM_SINE, "Sine", true},
    {"a function to another", IDM_SINE, IDM_COTANGENT, "Cotangent", true},
    {"a connection without a buffer", IDM_CONNECTED_DOTS, IDM_UNCONNECTED_DOTS, "Before", false},
    {"an item that is no function: no name", IDM_COTANGENT, IDM_GRID_LINES, "Before", true},
    {"a code that names no item: no name", IDM_GRID_LINES, 4711, "Before", true},
};

TEST_F(WindowTest, SetGraphMethodMovesTheMarkAndNamesOnlyFunctions)
{
    OpenWindow();
    for (const SetGraphMethodCase& row : SET_GRAPH_METHOD_CASES) {
        // Filled afresh for each row, so finding "Before" afterwards proves that the call wrote no
        // name.
        char buffer[FUNCTION_NAME_SIZE] = "Before";
        SetGraphMethod(row.oldId, row.newId, row.passBuffer ? buffer : nullptr);
        EXPECT_STREQ(buffer, row.nameAfter) << row.name;
        // 4711 names no menu item, so there is no mark to read and only the other rows are
        // checked.
        EXPECT_TRUE(row.newId == 4711 || IsChecked(row.newId)) << row.name;
        // In the first row both ids are IDM_SINE and the item must end up checked, so the old mark
        // has to be cleared before the new one is set.
        if (row.oldId != row.newId) {
            EXPECT_FALSE(IsChecked(row.oldId)) << row.name;
        }
    }
}

TEST_F(WindowTest, UpdateTitleAppendsTheProgramName)
{
    OpenWindow();
    const struct {
        const char* functionName;
        const char* caption;
    } cases[] = {
        {"Cotangent", "Cotangent - Curvello"},
        {"Sine", "Sine - Curvello"},
        {"", " - Curvello"},
        {"Fourteen chars", "Fourteen chars - Curvello"},  // the longest name the field holds
    };
    for (const auto& row : cases) {
        // Only this copy gets the new name. A title built from graphSettings instead of the
        // argument would read "Sine" in every row.
        ProgramRecord settings = graphSettings;
        std::strcpy(settings.functionName, row.functionName);
        UpdateTitle(window, settings);
        EXPECT_EQ(WindowText(window), row.caption);
    }
}

TEST_F(WindowTest, ToggleMenuFlagFlipsInvalidatesAndLeavesDirtyAlone)
{
    OpenWindow();
    // Only 0 turns into 1; every other value, negative ones included, turns into 0.
    const struct {
        int32_t before;
        int32_t after;
    } cases[] = {{5, 0}, {0, 1}, {1, 0}, {-1, 0}};
    for (const auto& row : cases) {
        UpdateWindow(window);
        // A local flag, so graphSettings.pointSonar keeps its value while the menu mark follows
        // the variable passed in.
        RecordInteger flag = static_cast<RecordInteger>(row.before);
        ToggleMenuFlag(IDM_POINT_SONAR, flag, window);
        EXPECT_EQ(flag, row.after) << row.before;
        EXPECT_EQ(IsChecked(IDM_POINT_SONAR), row.after != 0) << row.before;
        EXPECT_TRUE(HasUpdateRegion(window)) << row.before;
        // The sonar command as a whole does set graphDirty, as COMMAND_CASES expects, so that step
        // belongs to the caller and not to ToggleMenuFlag.
        EXPECT_EQ(graphDirty, 0) << row.before;
    }
}

TEST_F(WindowTest, KeysReachTheAcceleratorsThroughRealInput)
{
    OpenWindow();
    // SendInput delivers to whichever window is in the foreground, so without this the keys would
    // go to another program and the test stops here.
    ASSERT_TRUE(BringToFront(window));
    for (const KeyCase& row : KEY_CASES) {
        std::string where = "key " + std::to_string(row.virtualKey);
        UpdateWindow(window);
        ASSERT_EQ(graphDirty, 0);
        PressKey(row.virtualKey);
        // The key is handled once the state it leads to is there; the picture
        // is marked dirty by the command, so wait for the repaint too.
        // The sonar column counts from the program's default: 0 is the default.
        GraphState after = row.after;
        after.pointSonar ^= Expected().pointSonarDefault;
        // Input arrives through the queue some time after PressKey returns, hence the wait. The
        // connection method is left out because no key row changes it from 119.
        EXPECT_TRUE(PumpUntil(window, accelerators, [&] {
            return graphSettings.graphMethod == after.graphMethod && graphSettings.gridLines == after.gridLines &&
                   graphSettings.pointSonar == after.pointSonar;
        })) << where;
        ExpectShows(window, after, where);
    }
}

TEST_F(WindowTest, AltEnterOpensGridProperties)
{
    OpenWindow();
    ASSERT_TRUE(BringToFront(window));
    // Written on the watcher's thread and read here only after Seen() holds, which is once the
    // callback has run.
    HWND owner = nullptr;
    DialogWatcher watcher("Grid Properties - Curvello", [&owner](HWND dialog) {
        owner = GetWindow(dialog, GW_OWNER);
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    PressKey(VK_RETURN, true);
    EXPECT_TRUE(PumpUntil(window, accelerators, [&] { return watcher.Seen(); }));
    EXPECT_EQ(owner, window);
    // Seen() says only that the cancel was posted, not that the dialog has gone, so its closing is
    // waited for separately.
    EXPECT_TRUE(
        PumpUntil(window, accelerators, [] { return FindWindowA("#32770", "Grid Properties - Curvello") == nullptr; }));
    ExpectShows(window, DEFAULT_STATE, "after Cancel");
}

// How the About box may be left: its button, Escape, and its close box.
struct AboutExit {
    const char* name;
    UINT message;
    WPARAM wParam;
};

// Escape is given as the IDCANCEL command that the dialog manager makes of the key, and the close
// box as the system command that a click on it sends.
const AboutExit ABOUT_EXITS[] = {
    {"Ok", WM_COMMAND, IDOK},
    {"Escape", WM_COMMAND, IDCANCEL},
    {"close box", WM_SYSCOMMAND, SC_CLOSE},
};

TEST_F(WindowTest, AboutBoxOpensAndEveryWayOutClosesIt)
{
    OpenWindow();
    for (const AboutExit& way : ABOUT_EXITS) {
        // Fresh in each round, so one way out cannot pass on the results of another, and declared
        // before the watcher, so they outlive the callback that refers to them.
        std::vector<std::string> texts;
        HWND owner = nullptr;
        HICON icon = nullptr;
        DialogWatcher watcher(Expected().aboutCaption, [&](HWND dialog) {
            texts = ChildTexts(dialog);
            owner = GetWindow(dialog, GW_OWNER);
            for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
                if (icon == nullptr) {
                    icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
                }
            }
            // Posted last, because once the box handles it the children read above are gone.
            PostMessageA(dialog, way.message, way.wParam, 0);
        });
        UpdateWindow(window);
        EXPECT_EQ(SendMessageA(window, WM_COMMAND, IDM_ABOUT, 0), 0);  // returns once the box is closed
        EXPECT_TRUE(watcher.Seen()) << way.name;
        EXPECT_EQ(owner, window) << way.name;
        EXPECT_NE(icon, nullptr) << way.name;
        // Stops the test on a wrong count, since the first and last texts are read next.
        ASSERT_EQ(texts.size(), Expected().aboutTexts) << way.name;
        // rfind with position 0 can match only at the start, so this asks whether the text begins
        // with the expected line.
        EXPECT_EQ(texts[0].rfind(Expected().aboutFirstLine, 0), 0u) << way.name;
        EXPECT_EQ(texts.back(), "&Ok") << way.name;
        EXPECT_EQ(graphDirty, 0) << way.name;
        ExpectShows(window, DEFAULT_STATE, way.name);
    }
}

struct CloseWay {
    const char* name;
    UINT message;
    WPARAM wParam;
};

const CloseWay CLOSE_WAYS[] = {
    {"close box", WM_CLOSE, 0},
    {"Exit", WM_COMMAND, IDM_EXIT},
};

// Looks for the quit message and leaves it in the queue, so asking does not use it up.
bool QuitPosted()
{
    MSG message;
    return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
}

TEST_F(WindowTest, ClosingWhilePrintingIsRefusedWithTheExitBox)
{
    OpenWindow();
    for (const CloseWay& way : CLOSE_WAYS) {
        // Stands in for a running print job; no printing is started.
        printInProgress = 1;
        std::vector<std::string> texts;
        HWND owner = nullptr;
        DialogWatcher watcher(Expected().exitRefusalCaption, [&](HWND box) {
            texts = ChildTexts(box);
            owner = GetWindow(box, GW_OWNER);
            PostMessageA(box, WM_COMMAND, IDOK, 0);
        });
        SendMessageA(window, way.message, way.wParam, 0);
        EXPECT_TRUE(watcher.Seen()) << way.name;
        EXPECT_EQ(owner, window) << way.name;
        bool saysWhy = false;
        // The box has other children besides its message, so any one of them may carry the text.
        for (const std::string& text : texts) {
            saysWhy |= text == Expected().exitRefusal;
        }
        EXPECT_TRUE(saysWhy) << way.name;
        EXPECT_TRUE(IsWindow(window)) << way.name;
        // The fixture deleted the key before the test, so its presence would mean that the refused
        // close had saved settings.
        EXPECT_FALSE(SettingsKeyExists()) << way.name << ": nothing saved";
        EXPECT_FALSE(QuitPosted()) << way.name;
    }
    // This is a global of the process; left at 1 it would make later closes be refused too.
    printInProgress = 0;
}

TEST_F(WindowTest, ExitSavesDestroysAndQuits)
{
    for (const CloseWay& way : CLOSE_WAYS) {
        // Each way destroys its window, so the next one needs a new one.
        OpenWindow();
        SendMessageA(window, way.message, way.wParam, 0);
        EXPECT_FALSE(IsWindow(window)) << way.name;
        int exitCode = -1;
        // The window is gone, so the pump gets none. It also takes the quit message out of the
        // queue, where the next round would otherwise find it.
        EXPECT_FALSE(PumpMessages(nullptr, nullptr, &exitCode)) << way.name << ": the quit message";
        EXPECT_EQ(exitCode, 0) << way.name;
        EXPECT_EQ(StoredEntryCount(), 28u) << way.name;
        // Makes the second way write all its entries itself instead of being counted on those of
        // the first.
        DeleteSettingsKey();
    }
}

}  // namespace
