// curvello16.exe has no commands beyond the shared ones.
#include "shell/MenuCommands.h"

bool RunProgramCommand(HWND, int32_t)
{
    return false;
}
