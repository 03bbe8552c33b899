// Writing a raster surface as an 8-bit RGB PNG file.
#pragma once

#include "render/RasterSurface.h"

// Writes the whole surface to `path`; false when the file cannot be written.
bool WritePng(const RasterSurface& surface, const char* path);
