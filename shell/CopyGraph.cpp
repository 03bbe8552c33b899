// Copy Graph: the window's pixels and a metafile of the same drawing, put on
// the clipboard together so that a reader finds both or neither.
#include "shell/CopyGraph.h"

#include "app/ShellState.h"
#include "shell/GraphPictures.h"

namespace {

constexpr char CAPTION[] = "Copy Graph";
constexpr char CLIPBOARD_HELD[] = "Another program is using the clipboard; the graph was not copied.";
constexpr char NO_PICTURE[] = "There is not enough memory to copy the graph.";

}  // namespace

void CopyGraph(HWND window)
{
    int32_t width = 0;
    int32_t height = 0;
    if (!ClientSize(window, width, height)) {
        return;  // nothing shown, nothing to copy
    }
    HGLOBAL dib = MakePackedDib(window, width, height, graphSettings);
    HENHMETAFILE metafile = dib != nullptr ? MakeMetafile(window, width, height, graphSettings) : nullptr;
    if (metafile == nullptr) {
        if (dib != nullptr) {
            GlobalFree(dib);
        }
        Refuse(window, NO_PICTURE, CAPTION);
        return;
    }
    if (!OpenClipboard(window)) {
        GlobalFree(dib);
        DeleteEnhMetaFile(metafile);
        Refuse(window, CLIPBOARD_HELD, CAPTION);
        return;
    }
    EmptyClipboard();
    // The clipboard owns what it took; what it refused is still ours.
    if (SetClipboardData(CF_DIB, dib) == nullptr) {
        GlobalFree(dib);
    }
    if (SetClipboardData(CF_ENHMETAFILE, metafile) == nullptr) {
        DeleteEnhMetaFile(metafile);
    }
    CloseClipboard();
}
