// The files that the run programs (ExportedRun, FarRangeRun, DpiRun) leave for
// their scripts, which hold the pictures against curvello-render's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// False, with one line on stderr naming the file, when it cannot be written.
bool WriteTextFile(const std::string& path, const std::string& text);
// COLORREF pixels (0x00BBGGRR), row by row from the top, as a binary PPM.
bool WritePixelFile(const std::vector<uint32_t>& pixels, const std::string& path, int32_t width, int32_t height);
