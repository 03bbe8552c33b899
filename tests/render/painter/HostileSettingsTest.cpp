// Settings that the dialog accepts or the registry may hold, under which the
// painter once ran for minutes or without end, and the order in which the
// background stage gives its objects back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CommandIds.h"
#include "model/GraphSettings.h"
#include "model/ValueTexts.h"
#include "render/GraphPainter.h"
#include "render/RasterSurface.h"
#include "tests/render/painter/CountingSurface.h"

namespace {

struct Change {
    ValueIndex index;
    double value;
};

struct HostileRow {
    const char* name;
    int32_t function;
    int32_t connect;
    int32_t sonar;
    std::vector<Change> changes;
};

// Default settings otherwise. The literal loops never end on the first three
// (the last column holds only the last multiple, and the next search started
// past the end) and take from seconds to minutes on the others.
const HostileRow HOSTILE_ROWS[] = {
    {"range at 1e22 connected", IDM_SINE, IDM_CONNECTED_DOTS, 0,
     {{ValueIndex::MinimumX, 1e22}, {ValueIndex::MaximumX, 1.0000000000000002e22}}},
    {"range at 1e22 unconnected", IDM_SINE, IDM_NO_POINT_CONNECTION, 0,
     {{ValueIndex::MinimumX, 1e22}, {ValueIndex::MaximumX, 1.0000000000000002e22}}},
    {"tick 1e-19 on a range of one ulp", IDM_SINE, IDM_CONNECTED_DOTS, 0,
     {{ValueIndex::MinimumX, 1}, {ValueIndex::MaximumX, 1.0000000000000002}, {ValueIndex::XTickMarkFrequency, 1e-19}}},
    {"tick 1e-19 on a range of one ulp unconnected", IDM_SINE, IDM_NO_POINT_CONNECTION, 0,
     {{ValueIndex::MinimumX, 1}, {ValueIndex::MaximumX, 1.0000000000000002}, {ValueIndex::XTickMarkFrequency, 1e-19}}},
    // The point budget grew with Sonar Width although sonar is off.
    {"wide sonar off to 1e9", IDM_COTANGENT, IDM_CONNECTED_DOTS, 0,
     {{ValueIndex::MaximumX, 1e9}, {ValueIndex::SonarWidth, 1e12}}},
    {"wide sonar off to 1e11", IDM_COTANGENT, IDM_CONNECTED_DOTS, 0,
     {{ValueIndex::MaximumX, 1e11}, {ValueIndex::SonarWidth, 1e12}}},
    // The limit of literal points grew with the sonar reach.
    {"wide sonar on to 1e7", IDM_SINE, IDM_CONNECTED_DOTS, 1,
     {{ValueIndex::MaximumX, 1e7}, {ValueIndex::SonarWidth, 1e12}}},
    {"wide sonar on to 1e8", IDM_SINE, IDM_CONNECTED_DOTS, 1,
     {{ValueIndex::MaximumX, 1e8}, {ValueIndex::SonarWidth, 1e12}}},
    {"wide sonar on far right", IDM_SINE, IDM_NO_POINT_CONNECTION, 1,
     {{ValueIndex::MinimumX, 1e7}, {ValueIndex::MaximumX, 1e7 + 1}, {ValueIndex::SonarWidth, 1e12}}},
    // Samples alternate between asymptote and curve, so that the pen goes
    // down again in every other sample of each column.
    {"cosecant on every other sample", IDM_COSECANT, IDM_CONNECTED_DOTS, 0,
     {{ValueIndex::MinimumX, -1e8}, {ValueIndex::XTickMarkFrequency, PI_VALUE / 2}}},
    {"cotangent B 90 on every other sample", IDM_COTANGENT, IDM_CONNECTED_DOTS, 0,
     {{ValueIndex::B, 90}, {ValueIndex::MaximumX, 1e7}}},
};

class HostileSettingsTest : public ::testing::TestWithParam<HostileRow> {};

// However many multiples and samples the range holds, a few drawing
// operations per pixel at most, and every object made is deleted.
TEST_P(HostileSettingsTest, DrawsWithWorkBoundedByThePixels)
{
    const HostileRow& row = GetParam();
    GraphSettings settings{};
    MakeDefaultSettings(settings);
    settings.graphMethod = row.function;
    settings.connectMethod = row.connect;
    settings.pointSonar = row.sonar;
    for (const Change& change : row.changes)
        Value(settings, change.index) = change.value;
    for (const auto& [width, height] : {std::pair{300, 300}, std::pair{640, 480}}) {
        RasterSurface raster(width, height);
        CountingSurface s(raster);
        DrawGraph(s, 0, 0, width, height, settings);
        EXPECT_EQ(s.created, s.deleted) << width << "x" << height;
        EXPECT_LT(s.operations, 8 * width * height) << width << "x" << height;
        EXPECT_EQ(raster.DeletedWhileSelectedCount(), 0);
    }
}

std::string RowName(const ::testing::TestParamInfo<HostileRow>& info)
{
    std::string name = info.param.name;
    for (char& c : name) {
        if (c == ' ' || c == '-' || c == '.')
            c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Settings, HostileSettingsTest, ::testing::ValuesIn(HOSTILE_ROWS), RowName);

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
        "create brush",  "create pen", "select brush", "select pen", "rectangle",
        "select initial brush", "select initial pen", "delete pen", "delete brush",
    };
    ASSERT_GE(log.calls.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(log.calls.begin(), log.calls.begin() + 9), expected);
}

}  // namespace
