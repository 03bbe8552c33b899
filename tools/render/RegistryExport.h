// Registry export files (.reg) as regedit /e and reg export write them:
// "REGEDIT4" or "Windows Registry Editor Version 5.00", in the ANSI code page
// or in UTF-16 with a byte order mark, read as a stream into the in-memory
// keys of the program, and the program's settings taken from them as the
// program itself takes them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "model/GraphSettings.h"
#include "app/native/MemoryRegistry.h"

// An export may hold a whole hive, so its lines and values are bounded, not
// its size: a longer line or value is refused.
constexpr size_t MOST_LINE = size_t{1} << 20;   // characters
constexpr size_t MOST_VALUE = size_t{1} << 20;  // bytes of data

// Up to `size` bytes of the file into `buffer`: how many, 0 at its end, -1 on
// an error with errno set.
using ByteSource = std::function<ptrdiff_t(char* buffer, size_t size)>;

// Reads the file into `keys`: only the program's key
// "HKEY_CURRENT_USER\\Software\\Ferrowind\\Curvello" and its subkey
// "Custom Colors", with their full paths as the file writes them, and of
// their values those the program reads, each as the ANSI registry calls
// would hand it out (a value longer than the program reads cut short, still
// too long for it). False, with one line in `error` that names the file (and
// the line), when the file cannot be read or parsed.
bool ReadRegistryExport(const std::string& path, std::vector<MemoryKey>& keys, std::string& error);
// The same from `read`, or from the file's bytes, already read; `path` names it in `error`.
bool ParseRegistryExport(const std::string& path, const ByteSource& read, std::vector<MemoryKey>& keys,
                         std::string& error);
bool ParseRegistryExport(const std::string& path, const std::string& bytes, std::vector<MemoryKey>& keys,
                         std::string& error);

// The settings that the program would load from the exported key
// HKEY_CURRENT_USER\Software\Ferrowind\Curvello: the defaults, and each value
// that has the layout's name, type and size. The value texts are not parsed.
bool LoadExportedSettings(const std::string& path, GraphSettings& settings, std::string& error);
