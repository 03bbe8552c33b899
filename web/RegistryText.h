// The settings key written as a registry export file (REGEDIT4), value by
// value in the order of the layout table, as regedit /e writes the key.
#pragma once

#include <string>

#include "app/RegistryLayout.h"

// "REGEDIT4", the key's line and one line per value of the layout, each line
// ended by CR LF; texts in their 8-bit characters, with \ and " escaped.
std::string RegistryExportText(const StoredSettings& stored);
