// A small in-memory registry for the native build: the calls of
// app/RegistryCalls.h over keys held in a plain list, as the Windows
// registry answers them, so that the program's reading code runs natively.
#pragma once

#include <string>
#include <vector>

#include "app/RegistryCalls.h"

struct MemoryValue {
    std::string name;  // "" for the key's default value
    DWORD type;
    std::vector<BYTE> data;  // as the ANSI calls hand it out
};

struct MemoryKey {
    std::string path;  // below HKEY_CURRENT_USER, e.g. "Software\\Ferrowind\\Curvello"
    std::vector<MemoryValue> values;
};

// The keys the calls see; names and paths compare without regard to case,
// the first of equal names counts.
extern std::vector<MemoryKey> memoryRegistry;

// Compares as the registry compares names: ASCII letters without regard to case.
bool SameRegistryName(const std::string& a, const std::string& b);
