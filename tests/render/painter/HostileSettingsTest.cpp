// The hard scenes, settings that the dialog accepts or the registry may hold,
// under some of which the painter once ran for minutes or without end; and the
// order in which the background stage gives its objects back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/GraphSettings.h"
#include "render/GraphPainter.h"
#include "render/RasterSurface.h"
#include "tests/render/painter/CountingSurface.h"
#include "tests/support/HardScenes.h"

namespace {

class HostileSettingsTest : public ::testing::TestWithParam<HardScene> {};

// However many multiples and samples the range holds, a few drawing
// operations per pixel at most, and every object made is deleted.
TEST_P(HostileSettingsTest, DrawsWithWorkBoundedByThePixels)
{
    const GraphSettings settings = SceneSettings(GetParam());
    for (const auto& [width, height] : {std::pair{300, 300}, std::pair{640, 480}}) {
        RasterSurface raster(width, height);
        CountingSurface s(raster);
        DrawGraph(s, 0, 0, width, height, settings);
        EXPECT_EQ(s.created, s.deleted) << width << "x" << height;
        EXPECT_LT(s.operations, 8 * width * height) << width << "x" << height;
        EXPECT_EQ(raster.DeletedWhileSelectedCount(), 0);
    }
}

std::string RowName(const ::testing::TestParamInfo<HardScene>& info)
{
    return SceneIdentifier(info.param);
}

INSTANTIATE_TEST_SUITE_P(Settings, HostileSettingsTest, ::testing::ValuesIn(HARD_SCENES), RowName);

// Records the object calls of the painter, by the object they name.
class ObjectLog final : public DrawingSurface {
public:
    explicit ObjectLog(RasterSurface& inner) : inner_(inner) {}
    std::vector<std::string> calls;

    SurfaceObject CreatePen(PenStyle style, int32_t w, uint32_t color) override
    {
        return Name(inner_.CreatePen(style, w, color), "pen");
    }
    SurfaceObject CreateSolidBrush(uint32_t color) override { return Name(inner_.CreateSolidBrush(color), "brush"); }
    SurfaceObject SelectObject(SurfaceObject o) override
    {
        const SurfaceObject old = inner_.SelectObject(o);
        Log("select " + NameOf(o));
        return old;
    }
    bool DeleteObject(SurfaceObject o) override
    {
        Log("delete " + NameOf(o));
        return inner_.DeleteObject(o);
    }
    bool Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override
    {
        Log("rectangle");
        return inner_.Rectangle(l, t, r, b);
    }
    bool MoveToEx(int32_t x, int32_t y, SurfacePoint* old) override { return inner_.MoveToEx(x, y, old); }
    bool LineTo(int32_t x, int32_t y) override { return inner_.LineTo(x, y); }
    bool SetPixelV(int32_t x, int32_t y, uint32_t c) override { return inner_.SetPixelV(x, y, c); }
    uint32_t SetBkColor(uint32_t c) override { return inner_.SetBkColor(c); }
    bool TextOutA(int32_t x, int32_t y, const char* t, int32_t n) override { return inner_.TextOutA(x, y, t, n); }
    bool SetViewportExtEx(int32_t cx, int32_t cy, SurfaceSize* old) override
    {
        return inner_.SetViewportExtEx(cx, cy, old);
    }

private:
    SurfaceObject Name(SurfaceObject o, const char* kind)
    {
        names_.push_back({o, kind});
        Log(std::string("create ") + kind);
        return o;
    }
    std::string NameOf(SurfaceObject o) const
    {
        if (o == inner_.InitialPen())
            return "initial pen";
        if (o == inner_.InitialBrush())
            return "initial brush";
        for (const auto& [object, kind] : names_) {
            if (object == o)
                return kind;
        }
        return "?";
    }
    void Log(const std::string& call)
    {
        if (calls.size() < 10)
            calls.push_back(call);
    }
    RasterSurface& inner_;
    std::vector<std::pair<SurfaceObject, std::string>> names_;
};

// The background stage selects the previous brush and pen back, and only
// then deletes its pen, then its brush.
TEST(BackgroundStageTest, SelectsBothBackBeforeDeletingPenThenBrush)
{
    GraphSettings settings{};
    MakeDefaultSettings(settings);
    RasterSurface raster(40, 30);
    ObjectLog log(raster);
    DrawGraph(log, 0, 0, 40, 30, settings);
    const std::vector<std::string> expected = {
        "create brush",         "create pen",         "select brush", "select pen",   "rectangle",
        "select initial brush", "select initial pen", "delete pen",   "delete brush",
    };
    ASSERT_GE(log.calls.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(log.calls.begin(), log.calls.begin() + 9), expected);
}

}  // namespace
