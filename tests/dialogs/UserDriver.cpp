/*
 * Plays a list of user steps against live windows by running the program's message loop and
 * letting a thread timer try the current step at each tick. RunUserSteps fills the shared `run`
 * record and pumps messages; NextStep, called from whichever message loop is dispatching, advances
 * that record until the steps are done or one has timed out. The step makers and key functions
 * queue real input, whose effect shows only at a later tick. The finders and readers look at
 * windows of the calling thread, so they belong on the thread that owns the dialogs.
 */
#include "tests/dialogs/UserDriver.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr UINT STEP_INTERVAL_MS = 20;
// Compared with an unsigned difference of tick counts, which stays right when the counter wraps:
// from 0xFFFFFF00 to 0x00000100 is 512 ms.
constexpr DWORD STEP_PATIENCE_MS = 10000;

// Lives outside RunUserSteps because a timer callback has no parameter for user data. `steps`
// points at the caller's vector, which must outlive the run.
struct StepRun {
    const std::vector<UserStep>* steps = nullptr;
    size_t current = 0;
    DWORD currentSince = 0;
    // Set while a tick is being handled, so that a tick dispatched from inside a step returns at
    // once instead of trying the same step again.
    bool inStep = false;
    bool aborted = false;
    bool done = false;
};

StepRun run;

// "#32770" is the system's window class for dialogs, message boxes included. Returning TRUE goes
// on to the next window.
BOOL CALLBACK EndOneDialog(HWND window, LPARAM)
{
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::strcmp(className, "#32770") == 0 && IsWindowVisible(window))
        EndDialog(window, IDCANCEL);
    return TRUE;
}

void CALLBACK NextStep(HWND, UINT, UINT_PTR, DWORD)
{
    if (run.inStep || run.done)
        return;
    run.inStep = true;
    if (run.aborted) {
        // Close the innermost modal windows first; the outer ones follow at later turns.
        EnumThreadWindows(GetCurrentThreadId(), EndOneDialog, 0);
        if (FindGridPropertiesDialog() == nullptr && !OtherModalWindowShowing())
            run.done = true;
    } else if (run.current < run.steps->size()) {
        const UserStep& step = (*run.steps)[run.current];
        if (step.act()) {
            ++run.current;
            run.currentSince = GetTickCount();
            if (run.current == run.steps->size())
                run.done = true;
        } else if (GetTickCount() - run.currentSince > STEP_PATIENCE_MS) {
            ADD_FAILURE() << "step never got done: " << step.what;
            run.aborted = true;
        }
    }
    run.inStep = false;
    // The posted message gives a waiting loop something to return with. `done` ends only the loop
    // in RunUserSteps; a modal loop entered from there must end first, so a list of steps has to
    // close the windows it opens.
    if (run.done)
        PostMessageA(nullptr, WM_NULL, 0, 0);
}

INPUT MouseInput(DWORD flags, POINT screenPoint)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // Absolute positions run from 0 to 65536 over the screen: the smallest
    // position that maps into the wanted pixel.
    LONG width = GetSystemMetrics(SM_CXSCREEN);
    LONG height = GetSystemMetrics(SM_CYSCREEN);
    // Rounding up matters: on a screen 1920 wide, x = 100 gives 3414, which maps back to pixel
    // 100, while 3413 would land on 99. The 64-bit product keeps x * 65536 from overflowing at
    // 32768 and above.
    input.mi.dx = static_cast<LONG>((static_cast<LONGLONG>(screenPoint.x) * 65536 + width - 1) / width);
    input.mi.dy = static_cast<LONG>((static_cast<LONGLONG>(screenPoint.y) * 65536 + height - 1) / height);
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    return input;
}

INPUT KeyInput(WORD virtualKey, DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = flags;
    return input;
}

// What to look for, and the answer. A null or 0 criterion matches any window.
struct FoundWindow {
    HWND owner;
    const char* caption;  // or null for any
    int childId;          // a child it must have, or 0
    HWND found;
};

// Takes the first visible window that passes every criterion; FALSE then stops the enumeration.
BOOL CALLBACK MatchWindow(HWND window, LPARAM parameter)
{
    auto& wanted = *reinterpret_cast<FoundWindow*>(parameter);
    if (!IsWindowVisible(window))
        return TRUE;
    if (wanted.owner != nullptr && GetWindow(window, GW_OWNER) != wanted.owner)
        return TRUE;
    if (wanted.caption != nullptr && WindowText(window) != wanted.caption)
        return TRUE;
    if (wanted.childId != 0 && GetDlgItem(window, wanted.childId) == nullptr)
        return TRUE;
    wanted.found = window;
    return FALSE;
}

HWND FindThreadWindow(HWND owner, const char* caption, int childId)
{
    FoundWindow wanted = {owner, caption, childId, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), MatchWindow, reinterpret_cast<LPARAM>(&wanted));
    return wanted.found;
}

struct FoundChild {
    const char* text;
    HWND found;
};

// The text must match exactly, with any mnemonic mark: a button made as "&Apply" is found by
// "&Apply", not "Apply".
BOOL CALLBACK MatchChildText(HWND window, LPARAM parameter)
{
    auto& wanted = *reinterpret_cast<FoundChild*>(parameter);
    if (WindowText(window) != wanted.text)
        return TRUE;
    wanted.found = window;
    return FALSE;
}

// Joins the texts in enumeration order with nothing between them; the class name is compared
// without regard to case.
BOOL CALLBACK CollectStaticText(HWND window, LPARAM parameter)
{
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (lstrcmpiA(className, "Static") == 0)
        *reinterpret_cast<std::string*>(parameter) += WindowText(window);
    return TRUE;
}

BOOL CALLBACK MatchOtherDialog(HWND window, LPARAM parameter)
{
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::strcmp(className, "#32770") != 0 || !IsWindowVisible(window))
        return TRUE;
    if (WindowText(window) == "Grid Properties - Curvello")
        return TRUE;
    *reinterpret_cast<bool*>(parameter) = true;
    return FALSE;
}

}  // namespace

void RunUserSteps(HWND mainWindow, const std::vector<UserStep>& steps)
{
    run = StepRun{};
    run.steps = &steps;
    run.currentSince = GetTickCount();
    run.done = steps.empty();
    HACCEL accelerators = LoadAcceleratorsA(GetModuleHandleA(nullptr), "GRAPH");
    // With no window given, the system picks the timer's id, so the returned value is the one to
    // kill. DispatchMessage calls NextStep directly, which is why modal loops drive the steps too.
    UINT_PTR timer = SetTimer(nullptr, 0, STEP_INTERVAL_MS, NextStep);
    // The program's own loop: accelerators against the main window.
    MSG message;
    while (!run.done && GetMessageA(&message, nullptr, 0, 0) > 0) {
        // A nonzero result means the accelerator has already been handled, and the message must
        // not be dispatched again.
        if (accelerators == nullptr || TranslateAcceleratorA(mainWindow, accelerators, &message) == 0) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    KillTimer(nullptr, timer);
    DestroyAcceleratorTable(accelerators);
}

void MovePointerTo(POINT screenPoint)
{
    INPUT input = MouseInput(0, screenPoint);
    SendInput(1, &input, sizeof input);
}

void PressKey(WORD virtualKey)
{
    INPUT inputs[] = {KeyInput(virtualKey, 0), KeyInput(virtualKey, KEYEVENTF_KEYUP)};
    SendInput(2, inputs, sizeof inputs[0]);
}

void PressKeyWithAlt(WORD virtualKey)
{
    // Alt goes down first and up last, so the key counts as pressed with it.
    INPUT inputs[] = {KeyInput(VK_MENU, 0), KeyInput(virtualKey, 0), KeyInput(virtualKey, KEYEVENTF_KEYUP),
                      KeyInput(VK_MENU, KEYEVENTF_KEYUP)};
    SendInput(4, inputs, sizeof inputs[0]);
}

void TypeText(const char* text)
{
    for (const char* c = text; *c != '\0'; ++c) {
        // The low byte is the virtual key, and bit 0x100 says Shift is needed: 0x0141 for "A"
        // means Shift with key 0x41.
        SHORT key = VkKeyScanA(*c);
        bool shifted = (key & 0x100) != 0;
        std::vector<INPUT> inputs;
        if (shifted)
            inputs.push_back(KeyInput(VK_SHIFT, 0));
        inputs.push_back(KeyInput(LOBYTE(key), 0));
        inputs.push_back(KeyInput(LOBYTE(key), KEYEVENTF_KEYUP));
        if (shifted)
            inputs.push_back(KeyInput(VK_SHIFT, KEYEVENTF_KEYUP));
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof inputs[0]);
    }
}

POINT CentreOf(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

namespace {

bool PointerIsAt(POINT point)
{
    POINT now = {};
    GetCursorPos(&now);
    return now.x == point.x && now.y == point.y;
}

}  // namespace

UserStep MoveStep(std::string what, std::function<POINT()> where)
{
    // `moved` is kept between ticks and forces one real move even if the pointer already rests on
    // the target. `where` is asked again each time, so a window that shifts is followed.
    return {std::move(what), [where = std::move(where), moved = false]() mutable {
                POINT target = where();
                if (moved && PointerIsAt(target))
                    return true;
                MovePointerTo(target);
                moved = true;
                return false;
            }};
}

UserStep ClickStep(std::string what, std::function<POINT()> where)
{
    return {std::move(what), [where = std::move(where), moved = false]() mutable {
                POINT target = where();
                // The click waits for a tick that finds the pointer in place; if it has strayed,
                // it is moved again. The step is done once the click is sent, not once it has been
                // handled.
                if (!moved || !PointerIsAt(target)) {
                    MovePointerTo(target);
                    moved = true;
                    return false;
                }
                INPUT inputs[] = {MouseInput(MOUSEEVENTF_LEFTDOWN, target), MouseInput(MOUSEEVENTF_LEFTUP, target)};
                SendInput(2, inputs, sizeof inputs[0]);
                return true;
            }};
}

HWND FindGridPropertiesDialog()
{
    return FindThreadWindow(nullptr, "Grid Properties - Curvello", 0);
}

HWND FindRangeError(HWND dialog)
{
    return FindThreadWindow(dialog, "Range Error", 0);
}

// The chooser's edit box for red has the id 706 (COLOR_RED of colordlg.h).
HWND FindColorChooser(HWND dialog)
{
    return FindThreadWindow(dialog, nullptr, 706);
}

HWND ChildWithText(HWND parent, const char* text)
{
    FoundChild wanted = {text, nullptr};
    EnumChildWindows(parent, MatchChildText, reinterpret_cast<LPARAM>(&wanted));
    return wanted.found;
}

std::string MessageBoxText(HWND box)
{
    std::string text;
    EnumChildWindows(box, CollectStaticText, reinterpret_cast<LPARAM>(&text));
    return text;
}

bool OtherModalWindowShowing()
{
    bool showing = false;
    EnumThreadWindows(GetCurrentThreadId(), MatchOtherDialog, reinterpret_cast<LPARAM>(&showing));
    return showing;
}

std::string WindowText(HWND window)
{
    // Longer texts are cut to 255 characters; a window without text gives an empty string.
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string BoxText(HWND dialog, int id)
{
    return WindowText(GetDlgItem(dialog, id));
}

HCURSOR CurrentCursor()
{
    CURSORINFO info = {};
    // GetCursorInfo fails unless the size is filled in first.
    info.cbSize = sizeof info;
    GetCursorInfo(&info);
    return info.hCursor;
}

COLORREF PixelOf(HWND window, int x, int y)
{
    HDC deviceContext = GetDC(window);
    COLORREF color = GetPixel(deviceContext, x, y);
    ReleaseDC(window, deviceContext);
    return color;
}
