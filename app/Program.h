// The program being built: the build names its profile header in
// CURVELLO_PROGRAM_PROFILE (shell/Profile32.h or win16/Profile16.h), which
// defines ProgramRecord, the record type of graphSettings, and PROGRAM.
#pragma once

#include CURVELLO_PROGRAM_PROFILE

// The integer type of the record's flags and codes.
using RecordInteger = decltype(ProgramRecord::gridLines);
