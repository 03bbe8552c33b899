// A surface that counts what the painter makes and does, drawing through a
// raster surface: objects made and deleted, the most alive at once, and the
// drawing operations; given a limit, it ends a drawing that does more
// operations than that by throwing `TooMuchWork` through the painter, so that
// a walk without end fails instead of hanging.
#pragma once

#include <cstdint>

#include "render/DrawingSurface.h"
#include "render/RasterSurface.h"

struct TooMuchWork {};

class CountingSurface final : public DrawingSurface {
public:
    explicit CountingSurface(RasterSurface& inner, int64_t limit = INT64_MAX) : inner_(inner), limit_(limit) {}
    int32_t created = 0;
    int32_t deleted = 0;
    int32_t mostAlive = 0;
    int32_t operations = 0;

    SurfaceObject CreatePen(PenStyle style, int32_t w, uint32_t color) override
    {
        Made();
        return inner_.CreatePen(style, w, color);
    }
    SurfaceObject CreateSolidBrush(uint32_t color) override
    {
        Made();
        return inner_.CreateSolidBrush(color);
    }
    SurfaceObject SelectObject(SurfaceObject o) override { return inner_.SelectObject(o); }
    bool DeleteObject(SurfaceObject o) override
    {
        ++deleted;
        return inner_.DeleteObject(o);
    }
    bool Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override
    {
        return Count(), inner_.Rectangle(l, t, r, b);
    }
    bool MoveToEx(int32_t x, int32_t y, SurfacePoint* old) override { return Count(), inner_.MoveToEx(x, y, old); }
    bool LineTo(int32_t x, int32_t y) override { return Count(), inner_.LineTo(x, y); }
    bool SetPixelV(int32_t x, int32_t y, uint32_t c) override { return Count(), inner_.SetPixelV(x, y, c); }
    uint32_t SetBkColor(uint32_t c) override { return inner_.SetBkColor(c); }
    bool TextOutA(int32_t x, int32_t y, const char* t, int32_t n) override
    {
        return Count(), inner_.TextOutA(x, y, t, n);
    }
    bool SetViewportExtEx(int32_t cx, int32_t cy, SurfaceSize* old) override
    {
        return inner_.SetViewportExtEx(cx, cy, old);
    }

private:
    void Made()
    {
        ++created;
        if (created - deleted > mostAlive)
            mostAlive = created - deleted;
    }
    void Count()
    {
        if (operations >= limit_)
            throw TooMuchWork{};
        ++operations;
    }
    RasterSurface& inner_;
    int64_t limit_;
};
