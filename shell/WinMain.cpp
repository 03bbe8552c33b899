// The program's entry point: the window class, the main window, the message loop.
#include <windows.h>

#include "shell/MainWindow.h"
#include "app/ShellState.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR, int showCommand)
{
    appInstance = instance;
    cachedBitmap = nullptr;
    SetRectEmpty(&cachedClientRect);
    graphDirty = 0;

    if (previousInstance == nullptr && !RegisterMainWindowClass(instance)) {
        return 0;
    }
    HWND window = CreateMainWindow(instance);
    HACCEL accelerators = LoadAcceleratorsA(appInstance, "GRAPH");
    // Without its window or its keys the program does not go on.
    if (window == nullptr || accelerators == nullptr) {
        if (window != nullptr) {
            DestroyWindow(window);
        }
        ReleaseMainWindowResources(instance);
        return 0;
    }

    ShowWindow(window, showCommand);
    UpdateWindow(window);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (TranslateAcceleratorA(window, accelerators, &message) == 0) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }

    ReleaseMainWindowResources(instance);
    return 0;
}
