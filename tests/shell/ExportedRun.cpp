// A real run whose key is exported, for the renderer to draw from: seeds the
// key (with some values the program does not take), starts curvello.exe,
// saves its client area as a PPM file and exports the key with reg export;
// then changes the graph by commands, saves the client area again, closes
// the program and exports the key with regedit /e.
//
// exported_run OUT_FOLDER writes first.reg, first.ppm, second.reg and
// second.ppm there, with the client size in size.txt; it ends with 0 when
// every step went as it should, and otherwise says which did not.
#include "RunningProgram.h"
#include "OutsideRun.h"
#include "RunFiles.h"
#include "ShellTestSupport.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "model/CommandIds.h"
#include "shell/MainWindow.h"
#include "app/RegistryStore.h"

const char* runName = "exported_run";

namespace {

constexpr uint32_t BACKGROUND = 0x00E8F4FF;

void SeedKey()
{
    DeleteSettingsKey();
    HKEY key = CreateSettingsKey();
    SetNumber(key, "Window X Placement", REG_DWORD, 30);
    SetNumber(key, "Window Y Placement", REG_DWORD, 20);
    SetNumber(key, "Window Width", REG_DWORD, 560);
    SetNumber(key, "Window Height", REG_DWORD, 420);
    SetNumber(key, "Grid", REG_BINARY, 0);
    SetNumber(key, "Sonar", REG_BINARY, 3);
    SetNumber(key, "Connect Method", REG_DWORD, IDM_UNCONNECTED_DOTS);
    SetNumber(key, "Graph Method", REG_DWORD, IDM_COSECANT);
    SetNumber(key, "Background Color", REG_DWORD, BACKGROUND);
    SetNumber(key, "Axis Color", REG_DWORD, 0x00404040);
    SetNumber(key, "Asymptote Color", REG_DWORD, 0x00008000);
    SetNumber(key, "Point Color", REG_BINARY, 0x00FF00FF);      // another type: the default stays
    SetNumber(key, "Tick Mark Color", REG_DWORD, IDM_TANGENT);  // a colour, whatever it looks like
    SetText(key, "Point Sonar Color", "0x00FF0000");            // a text: the default stays
    SetText(key, "Minimum X", "-1");
    SetText(key, "Maximum X", "2p");
    SetText(key, "B Modifier", "2");
    SetText(key, "Sonar Width", ".02");
    SetText(key, "A Modifier", std::string(60, '3').c_str());  // too long: the default stays
    SetBytes(key, "Maximum Y", REG_EXPAND_SZ, "2", 2);         // another type: the default stays
    SetBytes(key, "Minimum Y", REG_SZ, "-3\0zz", 5);           // ends at its first zero
    RegCloseKey(key);
}

// The client area once the program has drawn a picture that `drawn` accepts:
// another process's paint is not ours to wait for, so the area is read until
// two reads a little apart agree and are accepted.

bool Run(const std::string& folder)
{
    const std::string windowsFolder = WindowsPath(folder.c_str());
    SeedKey();
    RunningProgram program(WindowsPath(CURVELLO_EXE));
    HWND window = program.Window();
    if (window == nullptr) {
        return Fail("the program shows no window");
    }
    if (WindowText(window) != "Cosecant - Curvello") {
        return Fail("the program did not read the key: " + WindowText(window));
    }
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> first;
    // Drawn: the top left corner has the stored background colour.
    if (!WaitForPicture(
            window, [](const std::vector<uint32_t>& p) { return p[0] == BACKGROUND; }, first, width, height) ||
        !WritePixelFile(first, folder + "/first.ppm", width, height) ||
        !RunTool("reg.exe export HKCU\\Software\\Ferrowind\\Curvello \"" + windowsFolder + "\\first.reg\" /y")) {
        return false;
    }

    for (WPARAM command : {IDM_TANGENT, IDM_GRID_LINES, IDM_CONNECTED_DOTS, IDM_POINT_SONAR}) {
        PostMessageA(window, WM_COMMAND, command, 0);
    }
    if (!PumpUntil(nullptr, nullptr, [&] { return WindowText(window) == "Tangent - Curvello"; })) {
        return Fail("the commands were not taken");
    }
    int32_t secondWidth = 0;
    int32_t secondHeight = 0;
    std::vector<uint32_t> second;
    if (!WaitForPicture(
            window, [&](const std::vector<uint32_t>& p) { return p != first; }, second, secondWidth, secondHeight)) {
        return false;
    }
    if (secondWidth != width || secondHeight != height) {
        return Fail("the client area changed its size");
    }
    if (!WritePixelFile(second, folder + "/second.ppm", width, height)) {
        return false;
    }
    PostMessageA(window, WM_CLOSE, 0, 0);
    if (program.ExitCode() != 0) {
        return Fail("the program did not end with 0");
    }
    if (!RunTool("regedit.exe /e \"" + windowsFolder +
                 "\\second.reg\" HKEY_CURRENT_USER\\Software\\Ferrowind\\Curvello")) {
        return false;
    }
    DeleteSettingsKey();

    return WriteTextFile(folder + "/size.txt", std::to_string(width) + " " + std::to_string(height) + "\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        return Fail("usage: exported_run OUT_FOLDER"), 2;
    }
    return Run(argv[1]) ? 0 : 1;
}
