// The program being built: each program's target puts its own profile folder
// on the include path (app/profile32 for curvello, win16/profile16 for
// curvello16), whose ProgramProfile.h defines ProgramRecord, the record type
// of graphSettings, and PROGRAM.
#pragma once

#include "ProgramProfile.h"

// The integer type of the record's flags and codes.
using RecordInteger = decltype(ProgramRecord::gridLines);
