// Real runs of curvello.exe at the screen scales of a table: for each it sets
// LogPixels (HKCU\Control Panel\Desktop, which Wine hands a process at its
// start as the system's DPI), starts the program on a seeded store, saves its
// client area as dpi-N.ppm with its size in dpi-N.size, opens Grid Properties
// (Alt+Enter) and checks where the system put the dialog's controls, then
// closes both. The dialog must grow from one scale to the next; LogPixels is
// 96 again at the end.
//
// dpi_run OUT_FOLDER writes the scenes' names in scenes.txt and the
// curvello-render options of the graph (one a line) in options.txt; it ends
// with 0 when every step and check held, and otherwise says which did not.
#include "OutsideRun.h"
#include "RunningProgram.h"
#include "RunFiles.h"
#include "ShellTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

const char* runName = "dpi_run";

namespace {

constexpr DWORD SCALES[] = {96, 144, 192};  // 100 %, 150 %, 200 %, in growing order
constexpr DWORD NORMAL_SCALE = 96;

constexpr uint32_t BACKGROUND = 0x00E8F4FF;
constexpr int32_t WIDTH = 560;
constexpr int32_t HEIGHT = 420;

bool SetLogPixels(DWORD dpi)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return Fail("cannot open HKCU\\Control Panel\\Desktop");
    const bool set = RegSetValueExA(key, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi) ==
                     ERROR_SUCCESS;
    RegCloseKey(key);
    return set || Fail("cannot set LogPixels");
}

// The prefix is left at the normal scale however the run ends.
struct NormalScaleAtTheEnd {
    ~NormalScaleAtTheEnd() { SetLogPixels(NORMAL_SCALE); }
};

void SeedStore()
{
    DeleteSettingsKey();
    HKEY key = CreateSettingsKey();
    SetNumber(key, "Window X Placement", REG_DWORD, 30);
    SetNumber(key, "Window Y Placement", REG_DWORD, 20);
    SetNumber(key, "Window Width", REG_DWORD, WIDTH);
    SetNumber(key, "Window Height", REG_DWORD, HEIGHT);
    SetNumber(key, "Background Color", REG_DWORD, static_cast<int32_t>(BACKGROUND));
    RegCloseKey(key);
}

// The client area once drawn: the stored background shows somewhere.
bool SavePicture(HWND window, const std::string& folder, const std::string& name)
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
    const auto drawn = [](const std::vector<uint32_t>& p) {
        return std::find(p.begin(), p.end(), BACKGROUND) != p.end();
    };
    if (!WaitForPicture(window, drawn, pixels, width, height))
        return Fail(name + ": no picture");
    return WritePixelFile(pixels, folder + "/" + name + ".ppm", width, height) &&
           WriteTextFile(folder + "/" + name + ".size", std::to_string(width) + " " + std::to_string(height) + "\n");
}

// A child of the dialog where the system put it, in the dialog's client
// coordinates; a group box is only a frame round other controls.
struct Placed {
    std::string name;
    RECT rect;
    bool frame;
};

std::vector<Placed> PlacedControls(HWND dialog)
{
    std::vector<Placed> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[64] = {};
        GetClassNameA(child, className, sizeof className);
        const LONG style = GetWindowLongA(child, GWL_STYLE);
        Placed control;
        control.name =
            std::string(className) + " " + std::to_string(GetDlgCtrlID(child)) + " \"" + WindowText(child) + "\"";
        GetWindowRect(child, &control.rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&control.rect), 2);
        control.frame = lstrcmpiA(className, "Button") == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX;
        controls.push_back(control);
    }
    return controls;
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Apart(const RECT& a, const RECT& b)
{
    RECT common;
    return IntersectRect(&common, &a, &b) == FALSE;
}

std::string Text(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// Every control inside the client area; no two controls overlap, and none
// crosses a frame's border: it lies inside the frame or apart from it.
bool ControlsFit(HWND dialog, const std::string& scene)
{
    RECT client;
    GetClientRect(dialog, &client);
    const std::vector<Placed> controls = PlacedControls(dialog);
    if (controls.empty())
        return Fail(scene + ": the dialog has no controls");
    bool fit = true;
    for (size_t i = 0; i < controls.size(); ++i) {
        const Placed& a = controls[i];
        if (!Inside(a.rect, client))
            fit = Fail(scene + ": " + a.name + " at " + Text(a.rect) + " leaves the client area " + Text(client));
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Placed& b = controls[j];
            const bool clear =
                Apart(a.rect, b.rect) || (a.frame && Inside(b.rect, a.rect)) || (b.frame && Inside(a.rect, b.rect));
            if (!clear)
                fit = Fail(scene + ": " + a.name + " at " + Text(a.rect) + " and " + b.name + " at " + Text(b.rect) +
                           " overlap");
        }
    }
    return fit;
}

// Opens Grid Properties in the running program, checks its controls, gives
// its outer size and closes it with Cancel.
bool CheckDialog(HWND window, const std::string& scene, SIZE& size)
{
    if (!BringToFront(window))
        return Fail(scene + ": the program's window does not come to the front");
    PressKey(VK_RETURN, true);
    HWND dialog = nullptr;
    if (!PumpUntil(nullptr, nullptr, [&] {
            dialog = FindWindowA(nullptr, "Grid Properties - Curvello");
            return dialog != nullptr && IsWindowVisible(dialog);
        }))
        return Fail(scene + ": Alt+Enter opens no Grid Properties dialog");
    RECT outer;
    GetWindowRect(dialog, &outer);
    size = {outer.right - outer.left, outer.bottom - outer.top};
    const bool fit = ControlsFit(dialog, scene);
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    if (!PumpUntil(nullptr, nullptr, [&] { return IsWindow(dialog) == FALSE; }))
        return Fail(scene + ": the dialog does not close");
    return fit;
}

bool RunScene(DWORD dpi, const std::string& folder, const std::string& scene, SIZE& dialogSize)
{
    if (!SetLogPixels(dpi))
        return false;
    SeedStore();
    RunningProgram program(WindowsPath(CURVELLO_EXE));
    HWND window = program.Window();
    if (window == nullptr)
        return Fail(scene + ": the program shows no window");
    if (!SavePicture(window, folder, scene) || !CheckDialog(window, scene, dialogSize))
        return false;
    PostMessageA(window, WM_CLOSE, 0, 0);
    if (program.ExitCode() != 0)
        return Fail(scene + ": the program did not end with 0");
    DeleteSettingsKey();
    return true;
}

bool Run(const std::string& folder)
{
    NormalScaleAtTheEnd normalScale;
    std::string names;
    SIZE previous = {};
    bool ran = true;
    for (DWORD dpi : SCALES) {
        const std::string scene = "dpi-" + std::to_string(dpi);
        SIZE size = {};
        if (!RunScene(dpi, folder, scene, size)) {
            ran = false;
            continue;
        }
        std::printf("%s: Grid Properties %ld x %ld\n", scene.c_str(), size.cx, size.cy);
        if (previous.cx != 0 && (size.cx <= previous.cx || size.cy <= previous.cy))
            ran = Fail(scene + ": the dialog did not grow with the scale");
        previous = size;
        names += scene + "\n";
    }
    char background[32];
    std::snprintf(background, sizeof background, "Background Color=0x%06X", BACKGROUND);
    return WriteTextFile(folder + "/scenes.txt", names) &&
           WriteTextFile(folder + "/options.txt", std::string("--edition\n32\n--color\n") + background + "\n") && ran;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return Fail("usage: dpi_run OUT_FOLDER"), 2;
    return Run(argv[1]) ? 0 : 1;
}
