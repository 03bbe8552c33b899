// Moved to app/native/: kept until tools/render includes it from there.
#pragma once

#include "app/native/MemoryRegistry.h"
