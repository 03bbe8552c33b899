// Real runs of the program at far x ranges, where a sine of the C library's
// own would draw another curve than the renderer: for each scene it seeds the
// program's store (the registry key of curvello.exe, the registration
// database of curvello16.exe), starts the program, saves its client area as
// NAME.ppm and writes NAME.options, the curvello-render options that draw the
// same graph (one a line, the edition first), then closes the program.
//
// far_range_run OUT_FOLDER writes them with the client size in size.txt and
// the scenes' names in scenes.txt; it ends with 0 when every step went as it
// should, and otherwise says which did not.
#include "OutsideRun.h"
#include "RunningProgram.h"
#include "RunFiles.h"
#include "ShellTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/CommandIds.h"
#include "app/RegistryLayout.h"

const char* runName = "far_range_run";

namespace {

constexpr uint32_t BACKGROUND = 0x00E8F4FF;
constexpr int32_t WIDTH = 560;
constexpr int32_t HEIGHT = 420;

struct ValueText {
    const char* name;
    const char* text;
};

struct FarScene {
    const char* name;
    int32_t function;
    const char* functionOption;
    ValueText values[3];
};

// The sine with A = 1e6 (its curve crosses the graph at its zeros) and the
// tangent, at X from 1e15 to 1e15 + 50, from 1e22 to 1e22 + 1e8, and up to 1e300.
constexpr FarScene SCENES[] = {
    {"sine-1e15", IDM_SINE, "sine", {{"A Modifier", "1e6"}, {"Minimum X", "1e15"}, {"Maximum X", "1000000000000050"}}},
    {"sine-1e22",
     IDM_SINE,
     "sine",
     {{"A Modifier", "1e6"}, {"Minimum X", "1e22"}, {"Maximum X", "1.00000000000001e22"}}},
    {"sine-1e300", IDM_SINE, "sine", {{"A Modifier", "1e6"}, {"Maximum X", "1e300"}, {"X Tick Mark Frequency", "1"}}},
    {"tangent-1e15",
     IDM_TANGENT,
     "tangent",
     {{"A Modifier", "1"}, {"Minimum X", "1e15"}, {"Maximum X", "1000000000000050"}}},
    {"tangent-1e22",
     IDM_TANGENT,
     "tangent",
     {{"A Modifier", "1"}, {"Minimum X", "1e22"}, {"Maximum X", "1.00000000000001e22"}}},
    {"tangent-1e300",
     IDM_TANGENT,
     "tangent",
     {{"A Modifier", "1"}, {"Maximum X", "1e300"}, {"X Tick Mark Frequency", "1"}}},
};

bool SixteenBit()
{
    return Expected().bits == 16;
}

// One entry of the program's store: a typed value of the 32-bit program's key,
// or a subkey text of the 16-bit program's registration database.
void StoreText(HKEY key, const char* name, const char* text)
{
    if (SixteenBit()) {
        const std::string path = std::string(SETTINGS_KEY) + "\\" + name;
        RegSetValueA(HKEY_CLASSES_ROOT, path.c_str(), REG_SZ, text, static_cast<DWORD>(std::strlen(text)));
    } else {
        SetText(key, name, text);
    }
}

void StoreNumber(HKEY key, const char* name, int32_t number)
{
    if (SixteenBit())
        StoreText(key, name, std::to_string(number).c_str());
    else
        SetNumber(key, name, REG_DWORD, number);
}

void SeedStore(const FarScene& scene)
{
    DeleteSettingsKey();
    HKEY key = CreateSettingsKey();
    StoreNumber(key, "Window X Placement", 30);
    StoreNumber(key, "Window Y Placement", 20);
    StoreNumber(key, "Window Width", WIDTH);
    StoreNumber(key, "Window Height", HEIGHT);
    StoreNumber(key, "Graph Method", scene.function);
    StoreNumber(key, "Background Color", static_cast<int32_t>(BACKGROUND));
    for (const ValueText& value : scene.values)
        StoreText(key, value.name, value.text);
    RegCloseKey(key);
}

// The renderer's options for the same graph, the edition first.
std::string RenderOptions(const FarScene& scene)
{
    char background[32];
    std::snprintf(background, sizeof background, "Background Color=0x%06X", BACKGROUND);
    std::string options = std::string("--edition\n") + (SixteenBit() ? "16" : "32") + "\n--function\n" +
                          scene.functionOption + "\n--color\n" + background + "\n";
    for (const ValueText& value : scene.values)
        options += std::string("--value\n") + value.name + "=" + value.text + "\n";
    return options;
}

bool RunScene(const FarScene& scene, const std::string& folder, int32_t& width, int32_t& height)
{
    SeedStore(scene);
    RunningProgram program(WindowsPath(CURVELLO_EXE));
    HWND window = program.Window();
    if (window == nullptr)
        return Fail(std::string(scene.name) + ": the program shows no window");
    // Drawn: the stored background colour shows somewhere (the grid's dots and the
    // curve may cover any one pixel).
    std::vector<uint32_t> pixels;
    const auto drawn = [](const std::vector<uint32_t>& p) {
        return std::find(p.begin(), p.end(), BACKGROUND) != p.end();
    };
    if (!WaitForPicture(window, drawn, pixels, width, height)) {
        if (!pixels.empty())
            WritePixelFile(pixels, folder + "/" + scene.name + "-last.ppm", width, height);
        return Fail(std::string(scene.name) + ": the program's picture did not come");
    }
    if (!WritePixelFile(pixels, folder + "/" + scene.name + ".ppm", width, height) ||
        !WriteTextFile(folder + "/" + scene.name + ".options", RenderOptions(scene)))
        return false;
    PostMessageA(window, WM_CLOSE, 0, 0);
    if (program.ExitCode() != 0)
        return Fail(std::string(scene.name) + ": the program did not end with 0");
    DeleteSettingsKey();
    return true;
}

bool Run(const std::string& folder)
{
    int32_t width = 0;
    int32_t height = 0;
    std::string names;
    for (const FarScene& scene : SCENES) {
        int32_t sceneWidth = 0;
        int32_t sceneHeight = 0;
        if (!RunScene(scene, folder, sceneWidth, sceneHeight))
            return false;
        if (width != 0 && (sceneWidth != width || sceneHeight != height))
            return Fail("the client area changed its size");
        width = sceneWidth;
        height = sceneHeight;
        names += std::string(scene.name) + "\n";
    }
    return WriteTextFile(folder + "/size.txt", std::to_string(width) + " " + std::to_string(height) + "\n") &&
           WriteTextFile(folder + "/scenes.txt", names);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return Fail("usage: far_range_run OUT_FOLDER"), 2;
    return Run(argv[1]) ? 0 : 1;
}
