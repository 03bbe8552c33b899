// The font of the caption buttons: the system draws minimise, maximise and
// close as glyphs of Marlett, so a prefix without that face shows letters.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The face GDI really selects when asked for Marlett with this character set.
std::string SelectedFace(BYTE charSet)
{
    LOGFONTA request = {};
    request.lfHeight = -16;
    request.lfCharSet = charSet;
    lstrcpyA(request.lfFaceName, "Marlett");
    HFONT font = CreateFontIndirectA(&request);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc, sizeof face, face);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(font);
    return face;
}

int CALLBACK CountFace(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM count)
{
    ++*reinterpret_cast<int*>(count);
    return 1;
}

TEST(CaptionButtons, GdiGivesMarlettWhenAskedForIt)
{
    // Marlett is a symbol font; a request with the default character set must
    // find it by name as well.
    for (BYTE charSet : {BYTE(SYMBOL_CHARSET), BYTE(DEFAULT_CHARSET)}) {
        SCOPED_TRACE(charSet);
        EXPECT_EQ(SelectedFace(charSet), "Marlett");
    }
}

TEST(CaptionButtons, MarlettIsAnInstalledFamily)
{
    LOGFONTA filter = {};
    filter.lfCharSet = DEFAULT_CHARSET;
    lstrcpyA(filter.lfFaceName, "Marlett");
    int count = 0;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExA(dc, &filter, CountFace, reinterpret_cast<LPARAM>(&count), 0);
    ReleaseDC(nullptr, dc);
    EXPECT_GT(count, 0);
}

}  // namespace
