// What the shell's tests share: a clean registry key, the real main window
// made in this process, a message pump that applies the accelerators as the
// program's loop does, real keyboard input, and the window's pixels.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/GraphSettings.h"
#include "app/Program.h"
#include "tests/support/GraphCommandCases.h"
#include "tests/support/ProgramExpectations.h"

// Runs every test with the settings key of both programs (under
// HKEY_CURRENT_USER and HKEY_CLASSES_ROOT) deleted before and after.
class RegistryFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

void DeleteSettingsKey();
// The settings key of the program under test.
bool SettingsKeyExists();
// How many values (32-bit program) or value subkeys (16-bit program) it holds.
size_t StoredEntryCount();
// Creates the settings key (empty) and returns it open; the caller closes it.
HKEY CreateSettingsKey();
void SetNumber(HKEY key, const char* name, DWORD type, int32_t value);
void SetBytes(HKEY key, const char* name, DWORD type, const void* data, DWORD size);
void SetText(HKEY key, const char* name, const char* text);  // with its terminating zero

// One value of a key, as RegEnumValue hands it out.
struct StoredValue {
    std::string name;
    DWORD type;
    std::vector<uint8_t> data;
};
std::vector<StoredValue> EnumerateValues(const char* keyPath);

// The main window of this process, registered, created and first painted as
// WinMain does; the class is released again at the end.
class MainWindowFixture : public RegistryFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the window (WM_CREATE loads the settings), shows and paints it.
    HWND OpenWindow();
    // Sends WM_CLOSE and pumps until the window is gone; true when the quit
    // message with exit code 0 arrived.
    bool CloseWindow();

    HWND window = nullptr;
    HACCEL accelerators = nullptr;
};

// Dispatches every queued message, accelerators first, as the program's loop
// does; paints come last, when the queue is empty. Returns false once WM_QUIT
// was taken, with its exit code in *exitCode.
bool PumpMessages(HWND window, HACCEL accelerators, int* exitCode = nullptr);
// Pumps until `done` holds; false if it never does within some seconds.
bool PumpUntil(HWND window, HACCEL accelerators, const std::function<bool()>& done);

bool IsChecked(int32_t id);

// What the menu and caption show of the graph.
// graphSettings, the four check-mark groups and the caption all tell `state`.
void ExpectShows(HWND window, const GraphState& state, const std::string& where);
std::string WindowText(HWND window);

// Real keyboard input: key down and up of each virtual key, with Alt held
// when asked, sent to the foreground window through SendInput.
void PressKey(WORD virtualKey, bool withAlt = false);
// Makes `window` the foreground window with the keyboard focus.
bool BringToFront(HWND window);

// The client area as COLORREF values (0x00BBGGRR), row by row from the top,
// read from the window's device context.
std::vector<uint32_t> ReadClientPixels(HWND window, int32_t& width, int32_t& height);
// The same area drawn by the raster surface from `settings`.
std::vector<uint32_t> RenderWithRasterSurface(int32_t width, int32_t height, const ProgramRecord& settings);

// Waits on a second thread for a top-level dialog of this process whose
// caption is `caption`, hands it to `act` on that thread and ends.
class DialogWatcher {
public:
    DialogWatcher(std::string caption, std::function<void(HWND dialog)> act);
    ~DialogWatcher();
    // True once the dialog was seen and `act` has run.
    bool Seen() const;
    DialogWatcher(const DialogWatcher&) = delete;
    DialogWatcher& operator=(const DialogWatcher&) = delete;

private:
    static DWORD WINAPI Watch(void* self);
    std::string caption_;
    std::function<void(HWND)> act_;
    DWORD processId_;
    HANDLE thread_;
    volatile LONG found_ = 0;
    volatile LONG seen_ = 0;
    volatile LONG stop_ = 0;
};

// The texts of a window's child controls, in Z order.
std::vector<std::string> ChildTexts(HWND window);
