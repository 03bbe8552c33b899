// The real curvello.exe: started as a user starts it, found by its window
// class, driven by keys, closed, and started again from what it stored.
#include "RunningProgram.h"
#include "ShellTestSupport.h"

#include <cstdlib>
#include <cstring>

#include "model/CommandIds.h"
#include "shell/MainWindow.h"
#include "app/RegistryStore.h"

namespace {

std::string ProgramPath()
{
    return WindowsPath(CURVELLO_EXE);
}

// A number as the program stored it: a 4-byte value (32-bit program), or the
// text of a subkey (16-bit program).
int32_t StoredNumber(const char* name)
{
    if (Expected().bits == 16) {
        char text[20] = {};
        LONG size = sizeof text;
        const std::string path = std::string(SETTINGS_KEY) + "\\" + name;
        if (RegQueryValueA(HKEY_CLASSES_ROOT, path.c_str(), text, &size) != ERROR_SUCCESS) {
            return -999999;
        }
        return std::atoi(text);
    }
    for (const StoredValue& value : EnumerateValues(SETTINGS_KEY)) {
        if (value.name == name && value.data.size() == 4) {
            int32_t n;
            std::memcpy(&n, value.data.data(), 4);
            return n;
        }
    }
    return -999999;
}

using ProgramTest = RegistryFixture;

TEST_F(ProgramTest, TangentAndPlacementSurviveARestart)
{
    RECT placed = {};
    {
        RunningProgram program(ProgramPath());
        ASSERT_TRUE(program.Started()) << ProgramPath();
        HWND window = program.Window();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(WindowText(window), "Sine - Curvello");

        ASSERT_TRUE(BringToFront(window));
        PressKey('3');
        EXPECT_TRUE(PumpUntil(nullptr, nullptr, [&] { return WindowText(window) == "Tangent - Curvello"; }));
        MoveWindow(window, 45, 35, 610, 430, TRUE);
        GetWindowRect(window, &placed);

        PostMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.ExitCode(), 0);
    }
    EXPECT_EQ(StoredEntryCount(), 28u);
    EXPECT_EQ(StoredNumber("Graph Method"), IDM_TANGENT);
    EXPECT_EQ(StoredNumber("Window X Placement"), 45);
    EXPECT_EQ(StoredNumber("Window Y Placement"), 35);
    EXPECT_EQ(StoredNumber("Window Width"), 610);
    EXPECT_EQ(StoredNumber("Window Height"), 430);

    RunningProgram again(ProgramPath());
    ASSERT_TRUE(again.Started());
    HWND window = again.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowText(window), "Tangent - Curvello");
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_TRUE(EqualRect(&rect, &placed));
    PostMessageA(window, WM_COMMAND, IDM_EXIT, 0);
    EXPECT_EQ(again.ExitCode(), 0);
    EXPECT_EQ(FindWindowA(MAIN_WINDOW_CLASS, nullptr), nullptr);
}

// The running program's client area at 640 x 480 on its first run is what the
// painter draws for the program's default record on the raster surface, as
// curvello-render draws it (--edition 16 for the 16-bit program): for the
// 16-bit program with sonar squares and five-pixel ticks.
TEST_F(ProgramTest, FirstPictureIsWhatTheRendererDraws)
{
    RunningProgram program(ProgramPath());
    ASSERT_TRUE(program.Started()) << ProgramPath();
    HWND window = program.Window();
    ASSERT_NE(window, nullptr);
    RECT outer;
    RECT client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    MoveWindow(window, 0, 0, 640 + (outer.right - outer.left) - client.right,
               480 + (outer.bottom - outer.top) - client.bottom, TRUE);
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> shown;
    ProgramRecord defaults{};
    MakeDefaultSettings(defaults);
    const std::vector<uint32_t> expected = RenderWithRasterSurface(640, 480, defaults);
    // The program repaints on its own thread; wait until it shows the new size.
    EXPECT_TRUE(PumpUntil(nullptr, nullptr, [&] {
        shown = ReadClientPixels(window, width, height);
        return width == 640 && height == 480 && shown == expected;
    }));
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.ExitCode(), 0);
}

// The same entry point linked without the resource script: there is no
// accelerator table (nor menu, strings or icons), so the program must not go
// on. It ends at once with 0, leaving no window and storing nothing.
TEST_F(ProgramTest, WithoutItsAcceleratorTableTheProgramEnds)
{
    RunningProgram program(WindowsPath(BARE_PROGRAM_EXE));
    ASSERT_TRUE(program.Started());
    EXPECT_EQ(program.ExitCode(), 0);
    EXPECT_EQ(FindWindowA(MAIN_WINDOW_CLASS, nullptr), nullptr);
    EXPECT_FALSE(SettingsKeyExists());
}

}  // namespace
