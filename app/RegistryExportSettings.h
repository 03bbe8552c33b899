// The program's values in a registry export file (.reg) as regedit /e and
// reg export write it and regedit imports it: only the program's key
// "HKEY_CURRENT_USER\Software\Ferrowind\Curvello" and its subkey
// "Custom Colors" are kept, read as a stream into the in-memory keys, and
// the settings taken from them as the program itself takes them. Natively
// and in the web edition.
#pragma once

#include <string>
#include <vector>

#include "model/GraphSettings.h"
#include "app/RegistryExportGrammar.h"
#include "app/RegistryExportLines.h"
#include "app/native/MemoryRegistry.h"

// Reads the file into `keys`: of the program's two keys, with their full
// paths as the file writes them, the values the program reads, each as the
// ANSI registry calls would hand it out (a value longer than the program
// reads cut short, still too long for it). A key below the program's makes
// the program's key exist, as regedit creates a key's parents. A line that
// regedit skips is skipped, with one line in `warnings` that names the file
// and the line. False, with one line in `error` that names the file (and
// the line), when the file cannot be read, is no export or passes a bound.
bool ReadRegistryExport(const std::string& path, std::vector<MemoryKey>& keys, std::string& error,
                        std::vector<std::string>& warnings);
// The same from `read`, or from the file's bytes, already read; `path` names it in the messages.
bool ParseRegistryExport(const std::string& path, const ByteSource& read, std::vector<MemoryKey>& keys,
                         std::string& error, std::vector<std::string>& warnings);
bool ParseRegistryExport(const std::string& path, const std::string& bytes, std::vector<MemoryKey>& keys,
                         std::string& error, std::vector<std::string>& warnings);

// The settings that the program would load from the exported key
// HKEY_CURRENT_USER\Software\Ferrowind\Curvello: the defaults, and each value
// that has the layout's name, type and size. The value texts are not parsed.
// From the file at `path`, or from its bytes.
bool LoadExportedSettings(const std::string& path, GraphSettings& settings, std::string& error,
                          std::vector<std::string>& warnings);
bool LoadExportedSettings(const std::string& path, const std::string& bytes, GraphSettings& settings,
                          std::string& error, std::vector<std::string>& warnings);
