// Writing a file as the renderer writes one: the whole new file beside the
// target first, then moved over it, so that a failure leaves the old file.
#pragma once

#include <windows.h>

#include <cstdio>
#include <functional>

// Writes the whole file to `file` (not closed here); false when that failed.
using FileWriter = std::function<bool(std::FILE* file)>;

// Writes `path` through `write`: into a temporary file in the same folder,
// then MoveFileEx over the target. A read-only target is refused before
// anything is written. False, with the system's error code in `reason`, when
// the file was not replaced; then the old file is as it was and no temporary
// file stays.
bool WriteFileReplacing(const char* path, const FileWriter& write, DWORD& reason);
