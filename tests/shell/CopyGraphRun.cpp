// Copy Graph in a real run: seeds the key (grid lines on, so that dotted pens
// are in the picture), starts curvello.exe, saves its client area as
// window.ppm and exports the key; then Copy Graph, and from the clipboard the
// CF_DIB as dib.ppm and the CF_ENHMETAFILE played back on a memory DC of the
// client size as metafile.ppm. Last, with the clipboard held open by this
// process, Copy Graph again: one box says so and the clipboard keeps what it
// held.
//
// copy_graph_run OUT_FOLDER writes those files, settings.reg and size.txt; it
// ends with 0 when every step went as it should, and otherwise says which did not.
#include "OutsideRun.h"
#include "RunFiles.h"
#include "RunningProgram.h"
#include "ShellTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/CommandIds.h"
#include "shell/MainWindow.h"

const char* runName = "copy_graph_run";

namespace {

constexpr uint32_t BACKGROUND = 0x00F0FFF0;

void SeedKey()
{
    DeleteSettingsKey();
    HKEY key = CreateSettingsKey();
    SetNumber(key, "Window X Placement", REG_DWORD, 30);
    SetNumber(key, "Window Y Placement", REG_DWORD, 20);
    SetNumber(key, "Window Width", REG_DWORD, 530);
    SetNumber(key, "Window Height", REG_DWORD, 410);
    SetNumber(key, "Grid", REG_BINARY, 1);
    SetNumber(key, "Graph Method", REG_DWORD, IDM_TANGENT);
    SetNumber(key, "Background Color", REG_DWORD, BACKGROUND);
    RegCloseKey(key);
}

// A packed DIB of 24 or 32 bits, bottom-up or top-down, as COLORREF rows from the top.
bool DibPixels(const BYTE* dib, SIZE_T size, int32_t width, int32_t height, std::vector<uint32_t>& pixels)
{
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib, sizeof header);
    const int32_t rows = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    if (header.biWidth != width || rows != height || header.biCompression != BI_RGB ||
        (header.biBitCount != 24 && header.biBitCount != 32)) {
        return Fail("the DIB is " + std::to_string(header.biWidth) + "x" + std::to_string(rows) + ", " +
                    std::to_string(header.biBitCount) + " bits, compression " + std::to_string(header.biCompression));
    }
    const size_t bytesPerPixel = header.biBitCount / 8;
    const size_t stride = (width * bytesPerPixel + 3) & ~size_t{3};
    if (size < header.biSize + stride * height) {
        return Fail("the DIB is shorter than its rows");
    }
    pixels.assign(static_cast<size_t>(width) * height, 0);
    const BYTE* bits = dib + header.biSize;
    for (int32_t y = 0; y < height; ++y) {
        const BYTE* row = bits + stride * (header.biHeight < 0 ? y : height - 1 - y);
        for (int32_t x = 0; x < width; ++x) {
            const BYTE* p = row + x * bytesPerPixel;  // blue, green, red
            pixels[static_cast<size_t>(y) * width + x] = p[0] << 16 | p[1] << 8 | p[2];
        }
    }
    return true;
}

// The metafile played back at width x height on a bitmap like the window's.
std::vector<uint32_t> PlayedPixels(HENHMETAFILE metafile, int32_t width, int32_t height)
{
    HDC screen = GetDC(nullptr);
    HDC memoryDC = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(memoryDC, bitmap);
    PatBlt(memoryDC, 0, 0, width, height, BLACKNESS);  // what the picture does not cover shows
    const RECT area = {0, 0, width, height};
    PlayEnhMetaFile(memoryDC, metafile, &area);
    BITMAPINFOHEADER header = {sizeof header, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint32_t> bits(static_cast<size_t>(width) * height);
    GetDIBits(memoryDC, bitmap, 0, height, bits.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    for (uint32_t& p : bits) {  // 0x00RRGGBB in a DIB
        p = ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
    }
    SelectObject(memoryDC, previous);
    DeleteObject(bitmap);
    DeleteDC(memoryDC);
    ReleaseDC(nullptr, screen);
    return bits;
}

bool ReadClipboard(const std::string& folder, int32_t width, int32_t height)
{
    if (!OpenClipboard(nullptr)) {
        return Fail("cannot open the clipboard");
    }
    bool read = false;
    HANDLE dib = GetClipboardData(CF_DIB);
    HENHMETAFILE metafile = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
    std::vector<uint32_t> pixels;
    if (dib == nullptr || metafile == nullptr) {
        Fail("the clipboard lacks the DIB or the metafile");
    } else {
        const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(dib));
        read = bytes != nullptr && DibPixels(bytes, GlobalSize(dib), width, height, pixels) &&
               WritePixelFile(pixels, folder + "/dib.ppm", width, height);
        GlobalUnlock(dib);
        ENHMETAHEADER header = {};
        GetEnhMetaFileHeader(metafile, sizeof header, &header);
        std::printf("metafile frame %ld,%ld-%ld,%ld (0.01 mm), bounds %ld,%ld-%ld,%ld, %lu records\n",
                    header.rclFrame.left, header.rclFrame.top, header.rclFrame.right, header.rclFrame.bottom,
                    header.rclBounds.left, header.rclBounds.top, header.rclBounds.right, header.rclBounds.bottom,
                    header.nRecords);
        read = read && WritePixelFile(PlayedPixels(metafile, width, height), folder + "/metafile.ppm", width, height);
    }
    CloseClipboard();
    return read;
}

// Holds the clipboard open with a text on it while Copy Graph runs: one box,
// and the text is all the clipboard holds afterwards.
bool CopyWhileHeld(RunningProgram& program, HWND window)
{
    HWND holder = CreateWindowA("STATIC", "holder", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (holder == nullptr || !OpenClipboard(holder)) {
        return Fail("cannot hold the clipboard");
    }
    EmptyClipboard();
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 5);
    std::memcpy(GlobalLock(text), "held", 5);
    GlobalUnlock(text);
    SetClipboardData(CF_TEXT, text);

    PostMessageA(window, WM_COMMAND, IDM_COPY_GRAPH, 0);
    std::string said;
    bool answered = AnswerMessageBox(program.Process(), "Copy Graph", said);
    CloseClipboard();
    DestroyWindow(holder);
    if (!answered) {
        return false;
    }
    // The program's manner: the box says what is in the way and that nothing was done.
    if (said != "Another program is using the clipboard; the graph was not copied.") {
        return Fail("the box says \"" + said + "\"");
    }
    if (!WindowsCaptioned(program.Process(), "Copy Graph").empty()) {
        return Fail("a second box came");
    }
    if (IsClipboardFormatAvailable(CF_DIB) || IsClipboardFormatAvailable(CF_ENHMETAFILE)) {
        return Fail("the picture went on the clipboard");
    }
    bool kept = false;
    if (OpenClipboard(nullptr)) {
        HANDLE held = GetClipboardData(CF_TEXT);
        const char* bytes = held != nullptr ? static_cast<const char*>(GlobalLock(held)) : nullptr;
        kept = bytes != nullptr && std::strcmp(bytes, "held") == 0;
        if (bytes != nullptr) {
            GlobalUnlock(held);
        }
        CloseClipboard();
    }
    return kept || Fail("the clipboard lost its text");
}

bool Run(const std::string& folder)
{
    SeedKey();
    RunningProgram program(WindowsPath(CURVELLO_EXE));
    HWND window = program.Window();
    if (window == nullptr) {
        return Fail("the program shows no window");
    }
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> shown;
    if (!WaitForPicture(
            window,
            [](const std::vector<uint32_t>& p) {
                // Drawn: the stored background fills most of the area (grid lines may cross any corner).
                return std::count(p.begin(), p.end(), BACKGROUND) * 2 > static_cast<ptrdiff_t>(p.size());
            },
            shown, width, height) ||
        !WritePixelFile(shown, folder + "/window.ppm", width, height) ||
        !RunTool("reg.exe export HKCU\\Software\\Ferrowind\\Curvello \"" + WindowsPath(folder.c_str()) +
                 "\\settings.reg\" /y")) {
        return false;
    }

    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
    const DWORD sequence = GetClipboardSequenceNumber();
    PostMessageA(window, WM_COMMAND, IDM_COPY_GRAPH, 0);
    // Both formats come in one opening: the number moves once they are set.
    if (!PumpUntil(nullptr, nullptr, [&] {
            return GetClipboardSequenceNumber() != sequence && IsClipboardFormatAvailable(CF_DIB) &&
                   IsClipboardFormatAvailable(CF_ENHMETAFILE);
        })) {
        return Fail("Copy Graph put nothing on the clipboard");
    }
    if (!ReadClipboard(folder, width, height) || !CopyWhileHeld(program, window)) {
        return false;
    }
    PostMessageA(window, WM_CLOSE, 0, 0);
    if (program.ExitCode() != 0) {
        return Fail("the program did not end with 0");
    }
    DeleteSettingsKey();
    return WriteTextFile(folder + "/size.txt", std::to_string(width) + " " + std::to_string(height) + "\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        return Fail("usage: copy_graph_run OUT_FOLDER"), 2;
    }
    return Run(argv[1]) ? 0 : 1;
}
