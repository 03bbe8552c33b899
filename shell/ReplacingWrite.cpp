// A file written beside its target and moved over it when complete.
#include "shell/ReplacingWrite.h"

#include <io.h>

#include <cstring>

namespace {

// The folder part of `path`, "." when it has none.
void FolderOf(const char* path, char (&folder)[MAX_PATH])
{
    const char* end = std::strrchr(path, '\\');
    const char* slash = std::strrchr(path, '/');
    if (slash != nullptr && (end == nullptr || slash > end)) {
        end = slash;
    }
    if (end == nullptr) {
        std::strcpy(folder, ".");
        return;
    }
    size_t length = static_cast<size_t>(end - path);
    if (length == 0 || (length == 2 && path[1] == ':')) {
        ++length;  // the root keeps its backslash
    }
    length = length < MAX_PATH ? length : MAX_PATH - 1;
    std::memcpy(folder, path, length);
    folder[length] = '\0';
}

// The error of the last failed call, or `otherwise` when it left none.
DWORD LastError(DWORD otherwise)
{
    const DWORD error = GetLastError();
    return error != ERROR_SUCCESS ? error : otherwise;
}

}  // namespace

bool WriteFileReplacing(const char* path, const FileWriter& write, DWORD& reason)
{
    reason = ERROR_SUCCESS;
    const DWORD attributes = GetFileAttributesA(path);
    // MoveFileEx would refuse these only once the new file is written.
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        reason = ERROR_ACCESS_DENIED;
        return false;
    }
    char folder[MAX_PATH];
    FolderOf(path, folder);
    char temporary[MAX_PATH];
    // Makes the file, with a name of its own in that folder.
    if (GetTempFileNameA(folder, "cvg", 0, temporary) == 0) {
        reason = LastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    std::FILE* file = std::fopen(temporary, "wb");
    if (file == nullptr) {
        reason = LastError(ERROR_ACCESS_DENIED);
        DeleteFileA(temporary);
        return false;
    }
    SetLastError(ERROR_SUCCESS);
    bool written = write(file);
    written = std::fflush(file) == 0 && !std::ferror(file) && written;
    written = written && _commit(_fileno(file)) == 0;
    if (!written) {
        reason = LastError(ERROR_WRITE_FAULT);
    }
    if (std::fclose(file) != 0 && written) {
        written = false;
        reason = LastError(ERROR_WRITE_FAULT);
    }
    if (written && !MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        written = false;
        reason = LastError(ERROR_WRITE_FAULT);
    }
    if (!written) {
        DeleteFileA(temporary);
    }
    return written;
}
