/*
 * Prepares and inspects the state that the shell tests work on: the settings key, the main window
 * with its message queue, and dialogs that block the testing thread. The fixtures clear the key
 * around each test, and the window fixture also resets the drawing globals and registers the
 * window class. Messages are handled only while a test pumps, so opening, closing and waiting all
 * go through PumpMessages. Dialogs are handled from a second thread, which shares a few flags with
 * the test.
 */
#include "ShellTestSupport.h"

#include "model/CommandIds.h"
#include "shell/MainWindow.h"
#include "app/RegistryStore.h"
#include "app/ShellState.h"

namespace {

constexpr DWORD WAIT_LIMIT_MS = 15000;  // only a bound for waits that should end at once

}  // namespace

// Clears both roots, subkeys included, and ignores the results, as a missing key is the usual
// case. Whatever the current user had stored under this key is lost too.
void DeleteSettingsKey()
{
    RegDeleteTreeA(HKEY_CURRENT_USER, SETTINGS_KEY);
    RegDeleteTreeA(HKEY_CLASSES_ROOT, SETTINGS_KEY);
}

bool SettingsKeyExists()
{
    HKEY key;
    if (RegOpenKeyExA(Expected().settingsRoot, SETTINGS_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

// Counts subkeys when Expected().bits is 16 and values otherwise. A missing key gives 0, just as
// an empty one does.
size_t StoredEntryCount()
{
    HKEY key;
    if (RegOpenKeyExA(Expected().settingsRoot, SETTINGS_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return 0;
    }
    DWORD subkeys = 0;
    DWORD values = 0;
    RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                     nullptr);
    RegCloseKey(key);
    return Expected().bits == 16 ? subkeys : values;
}

// Opens the key if it is already there. The caller closes the handle.
HKEY CreateSettingsKey()
{
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, SETTINGS_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    return key;
}

// Writes type and size just as given, without checking that they fit each other, which is how the
// tests make malformed values.
void SetBytes(HKEY key, const char* name, DWORD type, const void* data, DWORD size)
{
    EXPECT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS) << name;
}

void SetNumber(HKEY key, const char* name, DWORD type, int32_t value)
{
    SetBytes(key, name, type, &value, sizeof value);
}

void SetText(HKEY key, const char* name, const char* text)
{
    SetBytes(key, name, REG_SZ, text, static_cast<DWORD>(strlen(text) + 1));
}

// Returns the values in the registry's own order. A missing key and a key without values both give
// an empty list; SettingsKeyExists tells them apart for the settings key.
std::vector<StoredValue> EnumerateValues(const char* keyPath)
{
    std::vector<StoredValue> values;
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return values;
    }
    for (DWORD index = 0;; ++index) {
        char name[256];
        // Both sizes are in and out: the call replaces them by the lengths found, so they must be
        // set to the full capacity again in each round.
        DWORD nameSize = sizeof name;
        BYTE data[512];
        DWORD dataSize = sizeof data;
        DWORD type = 0;
        if (RegEnumValueA(key, index, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS) {
            break;
        }
        // The returned name length leaves out the terminator, while the data size counts every
        // stored byte, the zero of a text included.
        values.push_back({std::string(name, nameSize), type, std::vector<uint8_t>(data, data + dataSize)});
    }
    RegCloseKey(key);
    return values;
}

void RegistryFixture::SetUp()
{
    // Clears before the test as well as after it, since an aborted run may have left a key behind.
    DeleteSettingsKey();
}

void RegistryFixture::TearDown()
{
    DeleteSettingsKey();
}

void MainWindowFixture::SetUp()
{
    RegistryFixture::SetUp();
    // As WinMain starts.
    cachedBitmap = nullptr;
    SetRectEmpty(&cachedClientRect);
    graphDirty = 0;
    ASSERT_TRUE(RegisterMainWindowClass(GetModuleHandleA(nullptr)));
}

// The order matters: the window goes first, then its remaining messages, and only then the class
// resources it was using.
void MainWindowFixture::TearDown()
{
    // After CloseWindow the member still holds the old handle, so it is not enough to compare it
    // with null.
    if (window != nullptr && IsWindow(window)) {
        DestroyWindow(window);
    }
    PumpMessages(nullptr, nullptr);
    ReleaseMainWindowResources(GetModuleHandleA(nullptr));
    RegistryFixture::TearDown();
}

// Keeps only the latest window in the member, so an earlier one must be closed or destroyed before
// the next call.
HWND MainWindowFixture::OpenWindow()
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    window = CreateMainWindow(instance);
    accelerators = LoadAcceleratorsA(instance, "GRAPH");
    EXPECT_NE(window, nullptr);
    EXPECT_NE(accelerators, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    // Sends the pending WM_PAINT directly, so the first drawing is done when this function
    // returns.
    UpdateWindow(window);
    PumpMessages(window, accelerators);
    return window;
}

// True only if the close led to WM_QUIT, with exit code 0, and the window is gone. Within the
// fixture this name hides the Win32 CloseWindow, which merely minimises.
bool MainWindowFixture::CloseWindow()
{
    SendMessageA(window, WM_CLOSE, 0, 0);
    int exitCode = -1;
    bool quit = !PumpMessages(window, accelerators, &exitCode);
    return quit && exitCode == 0 && !IsWindow(window);
}

// Handles what is queued and returns without waiting. False means that WM_QUIT was taken from the
// queue, and only then is exitCode written.
bool PumpMessages(HWND window, HACCEL accelerators, int* exitCode)
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            if (exitCode != nullptr) {
                *exitCode = static_cast<int>(message.wParam);
            }
            return false;
        }
        // The window may be destroyed by a message of this same loop; from then on the rest is
        // dispatched without accelerators.
        if (window == nullptr || accelerators == nullptr || !IsWindow(window) ||
            TranslateAcceleratorA(window, accelerators, &message) == 0) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return true;
}

bool PumpUntil(HWND window, HACCEL accelerators, const std::function<bool()>& done)
{
    DWORD start = GetTickCount();
    while (!done()) {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it is 32 ms.
        if (GetTickCount() - start > WAIT_LIMIT_MS) {
            return false;
        }
        // Wakes at once for new messages, and after 50 ms at the latest, because the condition may
        // change without any message arriving here.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        PumpMessages(window, accelerators);
    }
    return true;
}

bool IsChecked(int32_t id)
{
    return (GetMenuState(mainMenu, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// Compares the record, the menu and the title with one state. Every item of a group is checked, so
// a second tick left standing fails like a missing one.
void ExpectShows(HWND window, const GraphState& state, const std::string& where)
{
    static const int32_t FUNCTION_IDS[] = {IDM_SINE, IDM_COSINE, IDM_TANGENT, IDM_COTANGENT, IDM_SECANT, IDM_COSECANT};
    static const int32_t CONNECTION_IDS[] = {IDM_CONNECTED_DOTS, IDM_UNCONNECTED_DOTS, IDM_NO_POINT_CONNECTION};
    EXPECT_EQ(graphSettings.graphMethod, state.graphMethod) << where;
    EXPECT_EQ(graphSettings.connectMethod, state.connectMethod) << where;
    EXPECT_EQ(graphSettings.gridLines, state.gridLines) << where;
    EXPECT_EQ(graphSettings.pointSonar, state.pointSonar) << where;
    EXPECT_STREQ(graphSettings.functionName, state.functionName) << where;
    for (int32_t id : FUNCTION_IDS) {
        EXPECT_EQ(IsChecked(id), id == state.graphMethod) << where << ", item " << id;
    }
    for (int32_t id : CONNECTION_IDS) {
        EXPECT_EQ(IsChecked(id), id == state.connectMethod) << where << ", item " << id;
    }
    EXPECT_EQ(IsChecked(IDM_GRID_LINES), state.gridLines != 0) << where;
    EXPECT_EQ(IsChecked(IDM_POINT_SONAR), state.pointSonar != 0) << where;
    EXPECT_EQ(WindowText(window), std::string(state.functionName) + " - Curvello") << where;
}

std::string WindowText(HWND window)
{
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// The input goes to whichever window has the keyboard, so the target must be in front beforehand.
// With Alt the order is Alt down, key down, key up, Alt up.
void PressKey(WORD virtualKey, bool withAlt)
{
    auto key = [](WORD vk, bool up) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        return input;
    };
    std::vector<INPUT> inputs;
    if (withAlt) {
        inputs.push_back(key(VK_MENU, false));
    }
    inputs.push_back(key(virtualKey, false));
    inputs.push_back(key(virtualKey, true));
    if (withAlt) {
        inputs.push_back(key(VK_MENU, true));
    }
    UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    EXPECT_EQ(sent, inputs.size());
}

bool BringToFront(HWND window)
{
    SetForegroundWindow(window);
    // The focus can only be asked of a window of this thread; another
    // program's window takes it itself when it becomes the foreground.
    bool ours = GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
    if (ours) {
        SetActiveWindow(window);
        SetFocus(window);
    }
    return PumpUntil(window, nullptr,
                     [window, ours] { return GetForegroundWindow() == window && (!ours || GetFocus() == window); });
}

// Returns the client area row by row from the top, as COLORREF values that can be compared with
// the colours of the settings.
std::vector<uint32_t> ReadClientPixels(HWND window, int32_t& width, int32_t& height)
{
    RECT client;
    GetClientRect(window, &client);
    width = client.right;
    height = client.bottom;

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC windowDC = GetDC(window);
    HDC memoryDC = CreateCompatibleDC(windowDC);
    HBITMAP section = CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memoryDC, section);
    BitBlt(memoryDC, 0, 0, width, height, windowDC, 0, 0, SRCCOPY);
    // GDI may batch its drawing; the copy must be finished before the bits are read directly.
    GdiFlush();

    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    const auto* rgb = static_cast<const uint32_t*>(bits);
    for (size_t i = 0; i < pixels.size(); ++i) {
        uint32_t p = rgb[i] & 0x00FFFFFF;  // 0x00RRGGBB in a DIB
        // Swaps red and blue: 0x00123456 becomes 0x00563412.
        pixels[i] = ((p & 0xFF) << 16) | (p & 0xFF00) | (p >> 16);
    }
    // A bitmap cannot be deleted while it is selected. The pixels were copied out before, as the
    // bits go with the section.
    SelectObject(memoryDC, previous);
    DeleteObject(section);
    DeleteDC(memoryDC);
    ReleaseDC(window, windowDC);
    return pixels;
}

// The watch begins with construction, so the watcher must exist before the call that opens a modal
// dialog and blocks. The action runs on the watching thread.
DialogWatcher::DialogWatcher(std::string caption, std::function<void(HWND dialog)> act)
    : caption_(std::move(caption)), act_(std::move(act)), processId_(GetCurrentProcessId())
{
    thread_ = CreateThread(nullptr, 0, Watch, this, 0, nullptr);
}

// Waits without a limit, because the thread uses this object until it ends; an action that never
// returns would hang here.
DialogWatcher::~DialogWatcher()
{
    InterlockedExchange(&stop_, 1);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
}

bool DialogWatcher::Seen() const
{
    // `act` may dismiss the dialog, and the caller go on, before the watch has
    // marked it seen: a dialog found is waited for until `act` has run.
    if (found_ != 0)
        WaitForSingleObject(thread_, WAIT_LIMIT_MS);
    return seen_ != 0;
}

// Looks through the top-level windows every 20 ms until it finds the dialog, is told to stop, or
// reaches the time limit.
DWORD WINAPI DialogWatcher::Watch(void* self)
{
    auto* watcher = static_cast<DialogWatcher*>(self);
    DWORD start = GetTickCount();
    while (watcher->stop_ == 0 && GetTickCount() - start < WAIT_LIMIT_MS) {
        for (HWND candidate = GetTopWindow(nullptr); candidate != nullptr;
             candidate = GetWindow(candidate, GW_HWNDNEXT)) {
            DWORD processId = 0;
            GetWindowThreadProcessId(candidate, &processId);
            char className[64] = {};
            GetClassNameA(candidate, className, sizeof className);
            // "#32770" is the system's window class for dialogs. The caption is read last, only
            // from visible dialogs of this process.
            if (processId == watcher->processId_ && std::string(className) == "#32770" && IsWindowVisible(candidate) &&
                WindowText(candidate) == watcher->caption_) {
                // Set before the action and seen_ after it; Seen relies on this order to know that
                // it has to wait.
                InterlockedExchange(&watcher->found_, 1);
                watcher->act_(candidate);
                InterlockedExchange(&watcher->seen_, 1);
                return 0;
            }
        }
        Sleep(20);
    }
    return 0;
}

// Covers direct children only, in z-order. Children without text keep their place as empty
// strings.
std::vector<std::string> ChildTexts(HWND window)
{
    std::vector<std::string> texts;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        texts.push_back(WindowText(child));
    }
    return texts;
}
