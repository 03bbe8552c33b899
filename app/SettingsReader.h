// The old name of app/RegistryCodecReading.h, kept only for
// tools/render/RegistryExport.cpp until its include names the new one.
#pragma once

#include "app/RegistryCodecReading.h"
