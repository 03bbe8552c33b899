// The picture of the graph for the clipboard and for files, drawn by the
// painter on GDI as the window's picture is.
#include "shell/GraphPictures.h"

#include <cstring>

#include "render/GdiSurface.h"
#include "render/GraphPainter.h"

bool ClientSize(HWND window, int32_t& width, int32_t& height)
{
    RECT client;
    GetClientRect(window, &client);
    width = client.right - client.left;
    height = client.bottom - client.top;
    return width > 0 && height > 0;
}

HGLOBAL MakePackedDib(HWND window, int32_t width, int32_t height, const ProgramRecord& settings)
{
    HDC windowDC = GetDC(window);
    HDC memoryDC = CreateCompatibleDC(windowDC);
    // The bitmap the window paints from is made so (shell/MainWindow.cpp).
    HBITMAP bitmap = CreateBitmap(width, height, 1, GetDeviceCaps(windowDC, BITSPIXEL), nullptr);
    HGLOBAL block = nullptr;
    HGDIOBJ previous = memoryDC != nullptr && bitmap != nullptr ? SelectObject(memoryDC, bitmap) : nullptr;
    if (previous != nullptr) {
        GdiSurface surface(memoryDC);
        DrawGraph(surface, 0, 0, width, height, settings);
        SelectObject(memoryDC, previous);

        BITMAPINFOHEADER header = {};
        header.biSize = sizeof header;
        header.biWidth = width;
        header.biHeight = height;  // bottom-up, as most readers of CF_DIB expect
        header.biPlanes = 1;
        header.biBitCount = 24;
        header.biCompression = BI_RGB;
        const SIZE_T stride = (static_cast<SIZE_T>(width) * 3 + 3) & ~SIZE_T{3};
        header.biSizeImage = static_cast<DWORD>(stride * height);
        block = GlobalAlloc(GMEM_MOVEABLE, sizeof header + header.biSizeImage);
        auto* bytes = block != nullptr ? static_cast<BYTE*>(GlobalLock(block)) : nullptr;
        if (bytes != nullptr) {
            std::memcpy(bytes, &header, sizeof header);
            const int rows = GetDIBits(memoryDC, bitmap, 0, height, bytes + sizeof header,
                                       reinterpret_cast<BITMAPINFO*>(bytes), DIB_RGB_COLORS);
            GlobalUnlock(block);
            if (rows != height) {
                GlobalFree(block);
                block = nullptr;
            }
        } else if (block != nullptr) {
            GlobalFree(block);
            block = nullptr;
        }
    }
    if (bitmap != nullptr) {
        DeleteObject(bitmap);
    }
    if (memoryDC != nullptr) {
        DeleteDC(memoryDC);
    }
    ReleaseDC(window, windowDC);
    return block;
}

HENHMETAFILE MakeMetafile(HWND window, int32_t width, int32_t height, const ProgramRecord& settings)
{
    HDC windowDC = GetDC(window);
    // The frame in hundredths of a millimetre: the picture's pixels as the
    // screen measures them, so that playing it back at width x height pixels
    // is one to one.
    RECT frame = {0, 0, MulDiv(width, GetDeviceCaps(windowDC, HORZSIZE) * 100, GetDeviceCaps(windowDC, HORZRES)),
                  MulDiv(height, GetDeviceCaps(windowDC, VERTSIZE) * 100, GetDeviceCaps(windowDC, VERTRES))};
    HDC metafileDC = CreateEnhMetaFileA(windowDC, nullptr, &frame, "Curvello\0Graph\0");
    ReleaseDC(window, windowDC);
    if (metafileDC == nullptr) {
        return nullptr;
    }
    GdiSurface surface(metafileDC);
    DrawGraph(surface, 0, 0, width, height, settings);
    return CloseEnhMetaFile(metafileDC);
}
