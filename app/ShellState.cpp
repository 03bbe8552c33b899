// The program's globals and the operations that keep the Graph menu's check
// marks and the caption in step with the settings.
#include "app/ShellState.h"

#include <cstring>

ProgramRecord graphSettings;
HINSTANCE appInstance;
HMENU mainMenu;
int32_t graphDirty;

PRINTDLGA printSetup;
std::atomic<HWND> printStatusDialog;
HANDLE printThreadHandle;
std::atomic<int32_t> printInProgress;
std::atomic<int32_t> printCancelled;

// The shared words keep the size of plain 32-bit words and need no locks.
static_assert(sizeof(std::atomic<int32_t>) == 4 && std::atomic<int32_t>::is_always_lock_free);
static_assert(sizeof(std::atomic<HWND>) == sizeof(HWND) && std::atomic<HWND>::is_always_lock_free);

HBITMAP cachedBitmap;
RECT cachedClientRect;

void SetGraphMethod(int32_t oldId, int32_t newId, char* nameBuffer)
{
    if (oldId != newId) {
        CheckMenuItem(mainMenu, oldId, MF_BYCOMMAND | MF_UNCHECKED);
    }
    CheckMenuItem(mainMenu, newId, MF_BYCOMMAND | MF_CHECKED);

    // Only the six function codes have a name; any other code leaves it alone.
    const char* name = FunctionName(newId);
    if (name != nullptr && nameBuffer != nullptr) {
        std::strcpy(nameBuffer, name);
    }
}

void ToggleMenuFlag(int32_t id, RecordInteger& flag, HWND window)
{
    // Any non-zero value, as the registry may hold, counts as on.
    if (flag != 0) {
        CheckMenuItem(mainMenu, id, MF_BYCOMMAND | MF_UNCHECKED);
        flag = 0;
    } else {
        CheckMenuItem(mainMenu, id, MF_BYCOMMAND | MF_CHECKED);
        flag = 1;
    }
    InvalidateRect(window, nullptr, TRUE);
}

void MakeCaption(char (&caption)[40], const ProgramRecord& settings)
{
    static constexpr char SUFFIX[] = " - Curvello";
    std::memset(caption, 0, sizeof caption);
    size_t nameLength = strnlen(settings.functionName, FUNCTION_NAME_SIZE - 1);
    std::memcpy(caption, settings.functionName, nameLength);
    std::memcpy(caption + nameLength, SUFFIX, sizeof SUFFIX);
}

void UpdateTitle(HWND window, const ProgramRecord& settings)
{
    char caption[40];
    MakeCaption(caption, settings);
    SetWindowTextA(window, caption);
}

void GraphChanged(HWND window)
{
    InvalidateRect(window, nullptr, TRUE);
    graphDirty = 1;
}

void Refuse(HWND owner, const char* text, const char* caption)
{
    MessageBeep(MB_ICONEXCLAMATION);
    MessageBoxA(owner, text, caption, MB_OK | MB_ICONEXCLAMATION);
}
