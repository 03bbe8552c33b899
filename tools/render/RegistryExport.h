// Registry export files (.reg) as regedit /e and reg export write them:
// "REGEDIT4" or "Windows Registry Editor Version 5.00", in the ANSI code page
// or in UTF-16 with a byte order mark, read into in-memory keys, and the
// program's settings taken from them as the program itself takes them.
#pragma once

#include <string>
#include <vector>

#include "model/GraphSettings.h"
#include "shell/MemoryRegistry.h"

// Reads the file into `keys`, each with its full path as the file writes it
// ("HKEY_CURRENT_USER\\Software\\..."), and every value's data as the ANSI
// registry calls would hand it out. False, with one line in `error` that
// names the file (and the line), when the file cannot be read or parsed.
bool ReadRegistryExport(const std::string& path, std::vector<MemoryKey>& keys, std::string& error);
// The same for the file's bytes, already read; `path` names it in `error`.
bool ParseRegistryExport(const std::string& path, const std::string& bytes, std::vector<MemoryKey>& keys,
                         std::string& error);

// The settings that the program would load from the exported key
// HKEY_CURRENT_USER\Software\Ferrowind\Curvello: the defaults, and each value
// that has the layout's name, type and size. The value texts are not parsed.
bool LoadExportedSettings(const std::string& path, GraphSettings& settings, std::string& error);
