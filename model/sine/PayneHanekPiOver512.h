// Payne-Hanek reduction to steps of pi/512 from 2^19 up: the steps and their
// fraction from |u|'s significand times a 192-bit window of 2/pi, read where
// u's exponent puts it. A quick form for the quick stage and an accurate one for
// the accurate stage.
#pragma once

#include "model/sine/StepsOfPiOver512.h"

// For finite u with 2^-27 <= |u|, either sign: b within 2^-83.8 (see the .cpp).
StepsOfPiOver512 PayneHanekPiOver512Quick(double u);

// As the quick form, b within 2^-110.3 + 2^-101.9 |b|.
StepsOfPiOver512 PayneHanekPiOver512Accurate(double u);
