// The Range Error checks of OK in the Grid Properties dialog: what is typed
// into the range and tick boxes, every message in order with the user's
// answer, and what the boxes and the record hold afterwards. The Windows
// dialog's tests and the web tests (tests/web reads this table from here)
// run the same rows: keep each row one braced record of literals and these names.
#pragma once

#include <windows.h>

#include <vector>

#include "model/GraphSettings.h"
#include "model/ValueTexts.h"

// Messages of the dialog, as the user sees them.
constexpr char X_SWAP_QUESTION[] = "Your X Minimum is more than your X Maximum!  Do you want to swap the values.";
constexpr char Y_SWAP_QUESTION[] = "Your Y Minimum is more than your Y Maximum!  Do you want to swap the values.";
constexpr char EQUAL_RANGE_MESSAGE[] = "Your Minimum and Maximums CANNOT equal!";
constexpr char TICK_RANGE_MESSAGE[] = "Your Tick Ranges must be greater than zero.  Press [Ok] to correct this.";

// The ranges and tick spacings, in box order 206 to 211.
constexpr ValueIndex RANGE_VALUES[] = {ValueIndex::MinimumX, ValueIndex::MaximumX, ValueIndex::XTickMarkFrequency,
                                       ValueIndex::MinimumY, ValueIndex::MaximumY, ValueIndex::YTickMarkFrequency};

struct Message {
    const char* text;
    int button;  // how the user answers
};

struct RangeCase {
    const char* name;
    const char* typed[6];           // into boxes 206 to 211
    std::vector<Message> messages;  // every message of the press, in order
    bool applied;                   // the press goes through and the dialog closes
    const char* shown[6];           // boxes 206 to 211 afterwards; the record's texts when applied
    double values[6];               // the record's values when applied
};

inline const double NOT_APPLIED = 0;

// clang-format off
inline const RangeCase RANGE_CASES[] = {
    {"valid ranges pass without a message", {"-1", "1", ".5", "-2", "2", "1"}, {}, true,
     {"-1", "1", ".5", "-2", "2", "1"}, {-1, 1, 0.5, -2, 2, 1}},
    {"reversed x range, Yes swaps values, texts and boxes", {"5", "1", "1", "-4", "4", "1"},
     {{X_SWAP_QUESTION, IDYES}}, true, {"1", "5", "1", "-4", "4", "1"}, {1, 5, 1, -4, 4, 1}},
    // The y range is reversed too, but No stops the press before it is looked at.
    {"reversed x range, No stops with the boxes as typed", {"5", "1", "1", "4", "1", "1"},
     {{X_SWAP_QUESTION, IDNO}}, false, {"5", "1", "1", "4", "1", "1"}, {NOT_APPLIED}},
    {"x swapped, then the equal y range stops", {"5", "1", "1", "2", "2", "1"},
     {{X_SWAP_QUESTION, IDYES}, {EQUAL_RANGE_MESSAGE, IDOK}}, false, {"1", "5", "1", "2", "2", "1"},
     {NOT_APPLIED}},
    {"equal x range: the y question comes first", {"3", "3", "1", "4", "1", "1"},
     {{Y_SWAP_QUESTION, IDYES}, {EQUAL_RANGE_MESSAGE, IDOK}}, false, {"3", "3", "1", "1", "4", "1"},
     {NOT_APPLIED}},
    // +NAN is a NaN: it is not greater than 1, and counts as equal.
    {"a NaN minimum asks nothing and stops as equal", {"+NAN", "1", "1", "-4", "4", "1"},
     {{EQUAL_RANGE_MESSAGE, IDOK}}, false, {"+NAN", "1", "1", "-4", "4", "1"}, {NOT_APPLIED}},
    // -.5p is -0.5 * pi; negating is exact, so the spacing is 0.5 * pi.
    {"negative x tick in pi is negated, one message", {"-2", "2", "-.5p", "-4", "4", "1"},
     {{TICK_RANGE_MESSAGE, IDOK}}, true, {"-2", "2", ".5p", "-4", "4", "1"},
     {-2, 2, 0.5 * PI_VALUE, -4, 4, 1}},
    {"both ticks negative, one message for both", {"-2", "2", "-1", "-4", "4", "-2"},
     {{TICK_RANGE_MESSAGE, IDOK}}, true, {"-2", "2", "1", "-4", "4", "2"}, {-2, 2, 1, -4, 4, 2}},
    {"a zero tick is applied after the message", {"-2", "2", "0", "-4", "4", "1"},
     {{TICK_RANGE_MESSAGE, IDOK}}, true, {"-2", "2", "0", "-4", "4", "1"}, {-2, 2, 0, -4, 4, 1}},
    // The minus of an exponent is part of the number: 1e-2 keeps its text and value.
    {"a valid tick keeps the minus of its exponent", {"-2", "2", "-1", "-4", "4", "1e-2"},
     {{TICK_RANGE_MESSAGE, IDOK}}, true, {"-2", "2", "1", "-4", "4", "1e-2"}, {-2, 2, 1, -4, 4, 0.01}},
    {"a negative tick loses only its sign", {"-2", "2", "-1e-1", "-4", "4", "1"},
     {{TICK_RANGE_MESSAGE, IDOK}}, true, {"-2", "2", "1e-1", "-4", "4", "1"}, {-2, 2, 0.1, -4, 4, 1}},
};
// clang-format on
