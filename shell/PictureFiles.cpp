// The picture files: PNG and SVG through the renderer's own writers, so that
// the bytes are those of curvello-render --size WxH --dpi N with the same
// settings; EMF through the GDI surface, as Copy Graph puts it on the
// clipboard.
#include "shell/PictureFiles.h"

#include <vector>

#include "render/DisplayList.h"
#include "render/GraphPainter.h"
#include "render/vector/SvgCanvas.h"
#include "shell/GraphPictures.h"

#ifdef CURVELLO_SAVE_PNG
#include "render/BandPlayer.h"
#include "render/DrawingColors.h"
#include "render/Png.h"
#include "render/RasterSurface.h"
#endif

namespace {

#ifdef CURVELLO_SAVE_PNG
// As the renderer writes PNG: the drawing played back a band at a time, each
// band's rows written as it is done.
bool WritePngFile(std::FILE* file, const PictureRequest& request)
{
    DisplayList list(request.width, request.height);
    DrawGraph(list, 0, 0, request.width, request.height, *request.settings);
    const int32_t bandRows = CacheBandRows(request.width);
    RasterSurface band = RasterSurface::Band(request.width, request.height, bandRows);
    PngFileWriter writer;
    writer.SetDotsPerInch(request.dotsPerInch);
    bool written = writer.Open(file, nullptr, request.width, request.height, ColorsOfDrawing(list, 0));
    written = written && PlayBands(list, band, BandPlayback{bandRows, BandStart::FilledUnlessCovered, 0},
                                   [&](const RasterSurface& done) {
                                       return writer.WriteRows(done.Row(done.BandTop()), done.BandRows());
                                   });
    return writer.Close() && written;
}
#endif

bool WriteSvgFile(std::FILE* file, const PictureRequest& request)
{
    DisplayList list(request.width, request.height);
    DrawGraph(list, 0, 0, request.width, request.height, *request.settings);
    SvgCanvas canvas(file, request.width, request.height, request.dotsPerInch);
    PaintDisplayList(list, canvas);
    return canvas.Finish();
}

bool WriteEmfFile(std::FILE* file, const PictureRequest& request)
{
    HENHMETAFILE metafile = MakeMetafile(request.window, request.width, request.height, *request.settings);
    if (metafile == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    std::vector<BYTE> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
    const bool got =
        !bytes.empty() && GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data()) == bytes.size();
    DeleteEnhMetaFile(metafile);
    return got && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

}  // namespace

const PictureFormat PICTURE_FORMATS[] = {
#ifdef CURVELLO_SAVE_PNG
    {"PNG picture (*.png)", "*.png", "png", WritePngFile},
#endif
    {"SVG drawing (*.svg)", "*.svg", "svg", WriteSvgFile},
    {"Enhanced metafile (*.emf)", "*.emf", "emf", WriteEmfFile},
};
const size_t PICTURE_FORMAT_COUNT = sizeof PICTURE_FORMATS / sizeof PICTURE_FORMATS[0];
