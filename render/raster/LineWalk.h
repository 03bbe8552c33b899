// Which pixels GDI lights for a one-pixel line, the end point excluded:
// Bresenham's walk along the major axis with GDI's rule for the pixels that
// lie exactly between two, clipped to a grid of columns x rows. It decides
// where the walk starts and how its error term moves; each caller steps it
// itself, pixel by pixel (Advance) or run by run (RunFrom, AfterRun): the
// row writer (RowWriter.h) as it writes the pixels, and the vector picture
// (render/vector/VectorPicture.cpp) as it gathers them into boxes.
#pragma once

#include <cstdint>

// The part of a line's walk that lies on the grid. Pixel j of the line
// (j = 0 .. length - 1) lies j steps along the major axis and
// floor((2 * rise * j + length - 1 + bias) / (2 * length)) along the minor,
// bias 1 when the minor coordinate falls, else 0 (GDI's rule for ties).
struct LineWalk {
    int64_t length = 0;     // pixels of the whole line
    int64_t count = 0;      // of them on the grid, one after another; none when 0
    int64_t skipped = 0;    // pixels of the line before the first on the grid
    int64_t x = 0, y = 0;   // the first pixel on the grid
    bool xMajor = false;    // the line runs more across than down
    bool straight = false;  // horizontal or vertical: no minor steps
    int64_t majorStep = 1;  // 1 or -1
    int64_t minorStep = 1;  // 1 or -1
    // The walk's error term before its step after the first pixel on the
    // grid; the next pixel steps on the minor axis when it is > 0.
    int64_t error = 0;
    int64_t errorAfterStep = 0;    // added after a minor step
    int64_t errorAfterNoStep = 0;  // added after a pixel without one

    // Moves `error` past one pixel: true when the next pixel steps on the
    // minor axis.
    bool Advance(int64_t& term) const
    {
        if (term > 0) {
            term += errorAfterStep;
            return true;
        }
        term += errorAfterNoStep;
        return false;
    }
    // From a pixel whose term is `term`, how many pixels run along the major
    // axis before the minor step, that pixel and the last of the run
    // included: the term grows by errorAfterNoStep a pixel until it is > 0.
    int64_t RunFrom(int64_t term) const { return term > 0 ? 1 : -term / errorAfterNoStep + 2; }
    // The term of the first pixel after a run of `run` pixels from `term`.
    int64_t AfterRun(int64_t term, int64_t run) const { return term + (run - 1) * errorAfterNoStep + errorAfterStep; }
};

// The walk from (fromX, fromY) towards (toX, toY) over columns 0 .. columns - 1
// and rows 0 .. rows - 1.
LineWalk WalkLine(int64_t fromX, int64_t fromY, int64_t toX, int64_t toY, int64_t columns, int64_t rows);
