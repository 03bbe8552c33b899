// curvello.exe's own commands: the picture to the clipboard and to a file.
#include "shell/CopyGraph.h"
#include "shell/MenuCommands.h"
#include "shell/SaveGraph.h"

#include "model/CommandIds.h"

bool RunProgramCommand(HWND window, int32_t id)
{
    switch (id) {
    case IDM_COPY_GRAPH:
        CopyGraph(window);
        return true;
    case IDM_SAVE_GRAPH:
        SaveGraphAs(window);
        return true;
    default:
        return false;
    }
}
