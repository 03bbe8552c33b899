// Save Graph As in real runs, through the common Save As dialog as a user
// fills it in: for each scene (a registry export in FOLDER/scenes, imported
// with regedit) it starts curvello.exe at a fixed size and saves NAME.svg
// (and NAME.png where the program writes PNG). In the first scene also an
// EMF, a name without extension with the SVG kind chosen, and the failures:
// a read-only target, and, when a full folder is given (a tiny tmpfs that the
// caller filled), a target on a full disk: each keeps its old file, leaves no
// temporary file and shows one box that names the file.
//
// save_graph_run FOLDER FULL_FOLDER|- SCENE... writes the files into FOLDER,
// with "width height dpi" in size.txt; it ends with 0 when every step went as
// it should, and otherwise says which did not.
#include "OutsideRun.h"
#include "RunFiles.h"
#include "RunningProgram.h"
#include "ShellTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/RegistryLayout.h"
#include "model/CommandIds.h"

const char* runName = "save_graph_run";

namespace {

constexpr char CAPTION[] = "Save Graph As";
// The Save As dialog's controls (dlgs.h): the kind list, the name as a combo
// box of the explorer-style dialog or an edit control.
constexpr int KIND_LIST = 0x470;   // cmb1
constexpr int NAME_COMBO = 0x47C;  // cmb13
constexpr int NAME_EDIT = 0x480;   // edt1

std::string ReadWhole(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool WriteWhole(const std::string& path, const std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    return file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
           std::fclose(file) == 0;
}

// The names in `folder` that GetTempFileName would give a temporary file of the program.
std::set<std::string> TemporaryFiles(const std::string& folder)
{
    std::set<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\cvg*.tmp").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            names.insert(found.cFileName);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    return names;
}

// The program's Save As dialog: captioned as its boxes are, but with a kind list.
HWND SaveDialog(HANDLE process)
{
    for (HWND candidate : WindowsCaptioned(process, CAPTION)) {
        if (GetDlgItem(candidate, KIND_LIST) != nullptr) {
            return candidate;
        }
    }
    return nullptr;
}

// The box of the program beside the dialog, if one is up.
HWND MessageBoxUp(HANDLE process)
{
    for (HWND candidate : WindowsCaptioned(process, CAPTION)) {
        if (GetDlgItem(candidate, KIND_LIST) == nullptr) {
            return candidate;
        }
    }
    return nullptr;
}

// Save Graph As with `name` typed and, when `kind` is not 0, the kind at that
// place of the list chosen; an overwrite question is answered Yes. Returns
// once the program is idle again: the file written, or its box up.
bool SaveThroughDialog(HANDLE process, HWND window, const std::string& name, int kind = 0)
{
    PostMessageA(window, WM_COMMAND, IDM_SAVE_GRAPH, 0);
    HWND dialog = nullptr;
    if (!PumpUntil(nullptr, nullptr, [&] { return (dialog = SaveDialog(process)) != nullptr; })) {
        return Fail("no Save As dialog came");
    }
    if (kind != 0) {
        HWND list = GetDlgItem(dialog, KIND_LIST);
        SendMessageA(list, CB_SETCURSEL, kind - 1, 0);
        // As a pick from the list sends them: the change, then its end (which Wine's dialog takes).
        for (WORD notification : {CBN_SELCHANGE, CBN_SELENDOK}) {
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(KIND_LIST, notification), reinterpret_cast<LPARAM>(list));
        }
    }
    HWND field = GetDlgItem(dialog, NAME_COMBO);
    if (field == nullptr) {
        field = GetDlgItem(dialog, NAME_EDIT);
    }
    SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    HWND question = nullptr;
    if (!PumpUntil(nullptr, nullptr, [&] {
            question = MessageBoxUp(process);
            return !IsWindow(dialog) || question != nullptr;
        })) {
        return Fail("the dialog did not take " + name);
    }
    if (question != nullptr && IsWindow(dialog)) {
        if (MessageBoxText(question).find("exists") == std::string::npos) {
            return Fail("the dialog says \"" + MessageBoxText(question) + "\"");
        }
        PostMessageA(question, WM_COMMAND, IDYES, 0);
        if (!PumpUntil(nullptr, nullptr, [&] { return !IsWindow(dialog); })) {
            return Fail("the dialog stayed after Yes");
        }
    }
    // The main thread answers once the save is done or its box is up.
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &result) != 0 ||
           Fail("the program did not come back from saving " + name);
}

bool ExpectSaved(const std::string& folder, const std::string& file)
{
    return GetFileAttributesA((folder + "\\" + file).c_str()) != INVALID_FILE_ATTRIBUTES ||
           Fail(file + " was not written");
}

// A save over `file` in `folder` that must fail: the old bytes stay, no
// temporary file, one box naming the file.
bool ExpectRefused(HANDLE process, HWND window, const std::string& folder, const std::string& file)
{
    const std::string path = folder + "\\" + file;
    const std::string old = ReadWhole(path);
    if (!SaveThroughDialog(process, window, path)) {
        return false;
    }
    std::string said;
    if (!AnswerMessageBox(process, CAPTION, said)) {
        return false;
    }
    std::printf("%s: \"%s\"\n", file.c_str(), said.c_str());
    // The box names the file and then gives the system's reason on a line of its own.
    const std::string named = "Cannot save " + path + ".\n\n";
    if (said.rfind(named, 0) != 0 || said.size() == named.size()) {
        return Fail("the box for " + file + " says \"" + said + "\"");
    }
    if (!WindowsCaptioned(process, CAPTION).empty()) {
        return Fail("a second box came for " + file);
    }
    if (ReadWhole(path) != old) {
        return Fail(file + " lost its old content");
    }
    return TemporaryFiles(folder).empty() || Fail("a temporary file stayed beside " + file);
}

std::string StoredSaveFolder()
{
    for (const StoredValue& value : EnumerateValues(SETTINGS_KEY)) {
        if (value.name == "Save Folder" && value.type == REG_SZ && !value.data.empty()) {
            return std::string(value.data.begin(), value.data.end() - 1);
        }
    }
    return "";
}

bool SaveScene(const std::string& folder, const std::string& unixFull, const std::string& scene, bool first,
               int32_t& width, int32_t& height)
{
    const std::string windowsFolder = WindowsPath(folder.c_str());
    DeleteSettingsKey();
    if (!RunTool("regedit.exe /s \"" + windowsFolder + "\\scenes\\" + scene + ".reg\"")) {
        return false;
    }
    HKEY key = CreateSettingsKey();
    SetNumber(key, "Window X Placement", REG_DWORD, 30);
    SetNumber(key, "Window Y Placement", REG_DWORD, 20);
    SetNumber(key, "Window Width", REG_DWORD, 530);
    SetNumber(key, "Window Height", REG_DWORD, 410);
    RegCloseKey(key);

    RunningProgram program(WindowsPath(CURVELLO_EXE));
    HWND window = program.Window();
    std::vector<uint32_t> shown;
    if (window == nullptr) {
        return Fail("the program shows no window for " + scene);
    }
    if (!WaitForPicture(
            window,
            [](const std::vector<uint32_t>& p) {
                return std::any_of(p.begin(), p.end(), [&](uint32_t c) { return c != p[0]; });
            },
            shown, width, height)) {
        return false;
    }
    const HANDLE process = program.Process();
    bool saved = SaveThroughDialog(process, window, windowsFolder + "\\" + scene + ".svg") &&
                 ExpectSaved(windowsFolder, scene + ".svg");
#ifdef CURVELLO_SAVE_PNG
    saved = saved && SaveThroughDialog(process, window, windowsFolder + "\\" + scene + ".png") &&
            ExpectSaved(windowsFolder, scene + ".png");
#endif
    if (saved && first) {
        // The kinds' places in the dialog's list: PNG first when there is PNG.
#ifdef CURVELLO_SAVE_PNG
        const int svgKind = 2;
#else
        const int svgKind = 1;
#endif
        saved = SaveThroughDialog(process, window, windowsFolder + "\\" + scene + ".emf") &&
                ExpectSaved(windowsFolder, scene + ".emf") &&
                SaveThroughDialog(process, window, windowsFolder + "\\plain", svgKind) &&
                ExpectSaved(windowsFolder, "plain.svg");
        // The folder is kept for the next dialog, beside the layout's values.
        saved = saved && (StoredSaveFolder() == windowsFolder ||
                          Fail("the key keeps \"" + StoredSaveFolder() + "\" as the save folder"));
        // The dialog opens in the stored folder, not in the one the dialog
        // itself last saw: a bare name lands there.
        const std::string other = windowsFolder + "\\other";
        CreateDirectoryA(other.c_str(), nullptr);
        HKEY stored = CreateSettingsKey();
        SetText(stored, "Save Folder", other.c_str());
        RegCloseKey(stored);
        saved = saved && SaveThroughDialog(process, window, "relative.svg") && ExpectSaved(other, "relative.svg");
        saved = saved && WriteWhole(folder + "/readonly.svg", "old picture") &&
                SetFileAttributesA((windowsFolder + "\\readonly.svg").c_str(), FILE_ATTRIBUTE_READONLY) &&
                ExpectRefused(process, window, windowsFolder, "readonly.svg");
        if (saved && unixFull != "-") {
            saved = ExpectRefused(process, window, WindowsPath(unixFull.c_str()), "full.svg");
        }
    }
    PostMessageA(window, WM_CLOSE, 0, 0);
    if (program.ExitCode() != 0) {
        return Fail("the program did not end with 0");
    }
    // Saving the settings at the close writes the layout's 28 values and
    // leaves the save folder beside them.
    return saved && (!first || StoredEntryCount() == 29 ||
                     Fail("the key holds " + std::to_string(StoredEntryCount()) + " values after the close"));
}

bool Run(const std::string& folder, const std::string& unixFull, const std::vector<std::string>& scenes)
{
    int32_t width = 0;
    int32_t height = 0;
    for (size_t i = 0; i < scenes.size(); ++i) {
        int32_t sceneWidth = 0;
        int32_t sceneHeight = 0;
        if (!SaveScene(folder, unixFull, scenes[i], i == 0, sceneWidth, sceneHeight)) {
            return false;
        }
        if (i > 0 && (sceneWidth != width || sceneHeight != height)) {
            return Fail("the client area changed its size");
        }
        width = sceneWidth;
        height = sceneHeight;
    }
    DeleteSettingsKey();
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return WriteTextFile(folder + "/size.txt",
                         std::to_string(width) + " " + std::to_string(height) + " " + std::to_string(dpi) + "\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        return Fail("usage: save_graph_run FOLDER FULL_FOLDER|- SCENE..."), 2;
    }
    return Run(argv[1], argv[2], std::vector<std::string>(argv + 3, argv + argc)) ? 0 : 1;
}
