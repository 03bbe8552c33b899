// Graph units to device pixels and back.
#pragma once

#include <cstdint>

#include "model/GraphSettings.h"

// Every device coordinate lies within +-2^26, where GDI still draws lines in
// the right place; a coordinate that is not a number becomes DEVICE_NAN.
constexpr int32_t DEVICE_LIMIT = 67108864;
constexpr int32_t DEVICE_NAN = -DEVICE_LIMIT;

int32_t RoundCoordinate(double v, int32_t count);
// A position held within [minimum, maximum]: a far one at the edge on its own
// side, one that is not a number at `minimum`.
int32_t ClampToRange(double position, int32_t minimum, int32_t maximum);
int32_t XToDevice(double x, int32_t extent, const GraphSettings& s);

// The same roundings before the clamp: a whole number, an infinity or NaN.
// Far from 0 two different x can both clamp to the limit, so whoever compares
// positions to find a step width compares these.
double RoundPosition(double v, int32_t count);
double XToDevicePosition(double x, int32_t extent, const GraphSettings& s);
int32_t YToDevice(double y, int32_t extent, const GraphSettings& s);
double DeviceToX(int32_t column, int32_t extent, const GraphSettings& s);
