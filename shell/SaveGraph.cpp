// Save Graph As: the common Save As dialog, the file written through its
// kind's writer, the folder kept for the next time.
#include "shell/SaveGraph.h"

#include <commdlg.h>

#include <cstring>
#include <string>

#include "app/RegistryStore.h"
#include "app/ShellState.h"
#include "shell/GraphPictures.h"
#include "shell/PictureFiles.h"
#include "shell/ReplacingWrite.h"

namespace {

constexpr char CAPTION[] = "Save Graph As";

// "Name (*.ext)\0*.ext\0" for each kind, and the closing zero.
std::string FilterList()
{
    std::string filter;
    for (size_t i = 0; i < PICTURE_FORMAT_COUNT; ++i) {
        filter += PICTURE_FORMATS[i].filterName;
        filter += '\0';
        filter += PICTURE_FORMATS[i].pattern;
        filter += '\0';
    }
    return filter;
}

// The extension of the name part of `path`, after its dot; null when none.
const char* ExtensionOf(const char* path)
{
    const char* name = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == '\\' || *p == '/' || *p == ':') {
            name = p + 1;
        }
    }
    const char* dot = std::strrchr(name, '.');
    return dot != nullptr ? dot + 1 : nullptr;
}

// The kind that the name's extension says; the kind chosen in the dialog
// (its 1-based filter index) when the name says none of them.
const PictureFormat& FormatFor(const char* path, DWORD filterIndex)
{
    const char* extension = ExtensionOf(path);
    for (size_t i = 0; extension != nullptr && i < PICTURE_FORMAT_COUNT; ++i) {
        if (lstrcmpiA(extension, PICTURE_FORMATS[i].extension) == 0) {
            return PICTURE_FORMATS[i];
        }
    }
    const size_t chosen = filterIndex >= 1 && filterIndex <= PICTURE_FORMAT_COUNT ? filterIndex - 1 : 0;
    return PICTURE_FORMATS[chosen];
}

// "Cannot save FILE." and the system's words for the reason.
void ReportFailure(HWND window, const char* path, DWORD reason)
{
    char words[512] = {};
    if (FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, reason, 0, words,
                       sizeof words, nullptr) == 0) {
        std::strcpy(words, "The file could not be written.");
    }
    // The system's text ends with a line break.
    for (size_t length = std::strlen(words); length > 0 && (words[length - 1] == '\r' || words[length - 1] == '\n');
         --length) {
        words[length - 1] = '\0';
    }
    const std::string text = std::string("Cannot save ") + path + ".\n\n" + words;
    Refuse(window, text.c_str(), CAPTION);
}

}  // namespace

void SaveGraphAs(HWND window)
{
    int32_t width = 0;
    int32_t height = 0;
    if (!ClientSize(window, width, height)) {
        return;  // nothing shown, nothing to save
    }
    char folder[MAX_PATH];
    LoadSaveFolder(folder);
    char path[MAX_PATH] = {};
    const std::string filter = FilterList();

    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path;
    dialog.nMaxFile = sizeof path;
    dialog.lpstrInitialDir = folder[0] != '\0' ? folder : nullptr;
    dialog.lpstrTitle = CAPTION;
    dialog.lpstrDefExt = PICTURE_FORMATS[0].extension;  // the dialog adds the chosen kind's own
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetSaveFileNameA(&dialog)) {
        return;
    }
    const PictureFormat& format = FormatFor(path, dialog.nFilterIndex);
    // A name without an extension takes its kind's, whatever the dialog did.
    if (ExtensionOf(path) == nullptr && std::strlen(path) + 1 + std::strlen(format.extension) < sizeof path) {
        std::strcat(path, ".");
        std::strcat(path, format.extension);
    }

    HDC screen = GetDC(window);
    const int32_t dotsPerInch = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(window, screen);
    const PictureRequest request = {window, &graphSettings, width, height, dotsPerInch > 0 ? dotsPerInch : 96};
    DWORD reason = ERROR_SUCCESS;
    HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    const bool saved = WriteFileReplacing(
        path, [&](std::FILE* file) { return format.write(file, request); }, reason);
    SetCursor(previous);
    if (!saved) {
        ReportFailure(window, path, reason);
        return;
    }
    // The folder, for the dialog of the next save.
    if (dialog.nFileOffset > 0 && dialog.nFileOffset < sizeof path) {
        path[dialog.nFileOffset > 3 ? dialog.nFileOffset - 1 : dialog.nFileOffset] = '\0';
        StoreSaveFolder(path);
    }
}
