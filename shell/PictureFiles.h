// The kinds of picture file Save Graph As writes, one row each: the filter of
// the Save As dialog, the extension, and the writer.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "app/Program.h"

// What a writer draws: the graph at the client area's size.
struct PictureRequest {
    HWND window;
    const ProgramRecord* settings;
    int32_t width;
    int32_t height;
    int32_t dotsPerInch;  // the screen's, for the physical size of PNG and SVG
};

struct PictureFormat {
    const char* filterName;  // as the Save As dialog lists it
    const char* pattern;
    const char* extension;  // without its dot
    bool (*write)(std::FILE* file, const PictureRequest& request);
};

extern const PictureFormat PICTURE_FORMATS[];
extern const size_t PICTURE_FORMAT_COUNT;
