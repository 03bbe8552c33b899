// The main window: settings loaded at creation, the graph painted through a
// cached picture of the whole client area, the settings saved at close.
#include "shell/MainWindow.h"

#include <cstring>

#include "app/ShellState.h"
#include "print/PrintJob.h"
#include "render/GdiSurface.h"
#include "render/GraphPainter.h"
#include "shell/AccessibleGraph.h"
#include "shell/MenuCommands.h"
#include "shell/Persistence.h"

// PRINTDLG is packed: 66 bytes on i686, 120 on x86-64 (its handles and pointers widen).
static_assert(sizeof(PRINTDLGA) == (sizeof(void*) == 4 ? 66 : 120), "the packed layout of PRINTDLG");

namespace {

void InitialisePrintState()
{
    std::memset(&printSetup, 0, sizeof printSetup);
    // Set after the memset, which would wipe it; the print dialog rejects a structure whose size
    // field is wrong.
    printSetup.lStructSize = sizeof printSetup;
    printSetup.hDevMode = nullptr;
    printSetup.hDevNames = nullptr;
    printThreadHandle = nullptr;
    printInProgress = 0;
}

void OnCreate(HWND window)
{
    std::memset(graphSettings.functionName, 0, sizeof graphSettings.functionName);
    mainMenu = GetMenu(window);
    printStatusDialog = nullptr;
    LoadSettings(graphSettings, window);
    InitialisePrintState();
}

// Nothing to show on: a beep, and the window counts as painted so that the
// next invalidation tries again.
void GiveUpPainting(HWND window)
{
    // Without this the update region stays, WM_PAINT comes again at once and the beep repeats
    // without end.
    ValidateRect(window, nullptr);
    MessageBeep(MB_ICONHAND);
}

void OnPaint(HWND window)
{
    RECT client;
    RECT update;
    GetClientRect(window, &client);
    GetUpdateRect(window, &update, FALSE);

    // A window without client area has nothing to draw; CreateBitmap would
    // hand back the one-pixel stock bitmap for it.
    if (IsRectEmpty(&client)) {
        ValidateRect(window, nullptr);
        return;
    }

    HDC windowDC = GetDC(window);
    HDC memoryDC = CreateCompatibleDC(windowDC);
    if (memoryDC == nullptr) {
        ReleaseDC(window, windowDC);
        GiveUpPainting(window);
        return;
    }

    HGDIOBJ previousBitmap;
    if (cachedBitmap != nullptr && EqualRect(&client, &cachedClientRect) && graphDirty == 0) {
        previousBitmap = SelectObject(memoryDC, cachedBitmap);
    } else {
        int bitsPerPixel = GetDeviceCaps(windowDC, BITSPIXEL);
        if (cachedBitmap != nullptr) {
            DeleteObject(cachedBitmap);
        }
        cachedBitmap = CreateBitmap(client.right, client.bottom, 1, bitsPerPixel, nullptr);
        previousBitmap = cachedBitmap != nullptr ? SelectObject(memoryDC, cachedBitmap) : nullptr;
        if (previousBitmap == nullptr) {
            // No picture to draw into: the painter never gets the memory
            // context's one-pixel default bitmap.
            if (cachedBitmap != nullptr) {
                DeleteObject(cachedBitmap);
                cachedBitmap = nullptr;
            }
            DeleteDC(memoryDC);
            ReleaseDC(window, windowDC);
            GiveUpPainting(window);
            return;
        }
        CopyRect(&cachedClientRect, &client);
        GdiSurface surface(memoryDC);
        DrawGraph(surface, client.left, client.top, client.right, client.bottom, graphSettings);
        // Every change of the graph sets graphDirty and ends here, so its
        // description changes with the picture.
        if constexpr (PROGRAM.describesGraph) {
            if (graphDirty != 0)
                ReportDescriptionChanged(window);
        }
        graphDirty = 0;
    }

    BitBlt(windowDC, update.left, update.top, update.right - update.left, update.bottom - update.top, memoryDC,
           update.left, update.top, SRCCOPY);

    SelectObject(memoryDC, previousBitmap);
    ReleaseDC(window, windowDC);
    DeleteDC(memoryDC);
    ValidateRect(window, nullptr);
}

// Moved to a screen of another scale: Windows suggests the rectangle that keeps
// the window's look there. The graph is drawn in device pixels, so the new
// client size alone redraws it, through the cache like any other resize.
void OnDpiChanged(HWND window, const RECT& suggested)
{
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void CloseMainWindow(HWND window)
{
    if (printInProgress != 0) {
        Refuse(window, PROGRAM.exitRefusal.text, PROGRAM.exitRefusal.caption);
        return;
    }
    // Saved while the window handle is still valid.
    SaveSettings(graphSettings, window);
    DestroyWindow(window);
    PostQuitMessage(0);
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        OnCreate(window);
        return 1;
    case WM_ERASEBKGND:
        // The cached picture covers the whole client area.
        return 1;
    case WM_PAINT:
        OnPaint(window);
        return 0;
    case WM_CLOSE:
        CloseMainWindow(window);
        return 0;
    case WM_COMMAND:
        DispatchCommand(window, LOWORD(wParam));
        return 0;
    case WM_PRINT_NOT_ACCEPTED:
        ReportDocumentNotAccepted(window);
        return 0;
    case WM_DPICHANGED:
        // Only per-monitor aware windows get it: curvello.exe's, by its manifest.
        OnDpiChanged(window, *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_GETOBJECT:
        // A discarded branch needs no definition: curvello16 links no AccessibleGraph.cpp.
        if constexpr (PROGRAM.describesGraph)
            return AnswerGetObject(window, wParam, lParam);
        return DefWindowProcA(window, message, wParam, lParam);
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

bool RegisterMainWindowClass(HINSTANCE instance)
{
    WNDCLASSA windowClass = {};
    // A change of size invalidates the whole client area, so the redrawn picture is copied in
    // full.
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, PROGRAM.classIcon);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = CreateSolidBrush(0x00FFFFFF);  // deleted with the class
    windowClass.lpszMenuName = "GRAPH";
    windowClass.lpszClassName = MAIN_WINDOW_CLASS;
    if (RegisterClassA(&windowClass) == 0) {
        // The system owns the brush only after a successful registration.
        DeleteObject(windowClass.hbrBackground);
        return false;
    }
    return true;
}

HWND CreateMainWindow(HINSTANCE instance)
{
    // Strings, menus and dialogs come from the module that makes the window.
    appInstance = instance;
    // WM_CREATE is handled inside this call, so the settings are loaded when it returns.
    return CreateWindowExA(0, MAIN_WINDOW_CLASS, "Curvello", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
}

void ReleaseMainWindowResources(HINSTANCE instance)
{
    if (printSetup.hDevMode != nullptr) {
        GlobalFree(printSetup.hDevMode);
        GlobalFree(printSetup.hDevNames);
        printSetup.hDevMode = nullptr;
        printSetup.hDevNames = nullptr;
    }
    if (printThreadHandle != nullptr) {
        CloseHandle(printThreadHandle);
        printThreadHandle = nullptr;
    }
    UnregisterClassA(MAIN_WINDOW_CLASS, instance);
    if constexpr (PROGRAM.describesGraph)
        LeaveAccessibilityApartment();
    if (cachedBitmap != nullptr) {
        DeleteObject(cachedBitmap);
        cachedBitmap = nullptr;
    }
}
