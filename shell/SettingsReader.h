// Moved to app/: kept until tools/render includes it from there.
#pragma once

#include "app/SettingsReader.h"
